#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// A text box: one line that scrolls sideways, or, with Multiline, lines that scroll down;
// ReadOnly for text the user may read and select but not change. Its accessible name is the
// label before it in the Tab order.
class TsEdit : public TControl {
public:
    bool Multiline = false;
    bool ReadOnly = false;
    // Runs whenever the text changes, by the user or by the program.
    std::function<void()> OnChange;

    void Create(const TControlArgs& args);
    void Command(WORD code) override;

    // The text as typed, in UTF-16: it may hold characters that Shift-JIS cannot write, which
    // the program must be able to name.
    std::wstring Text() const;
    void SetText(const std::wstring& text);
    // Adds a line at the end and scrolls to it.
    void AppendLine(const std::wstring& line);
};

} // namespace platform
