#pragma once

#include <functional>

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// A check box that checks and clears itself when pressed (Space, a click, its mnemonic); its
// window text, which it shows, is its accessible name.
class TsCheckBox : public TControl {
public:
    // Runs after each press, the box already checked or cleared.
    std::function<void()> OnClick;

    void Create(const TControlArgs& args);
    void Command(WORD code) override;

    bool Checked() const;
    void SetChecked(bool checked);
};

} // namespace platform
