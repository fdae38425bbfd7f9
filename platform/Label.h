#pragma once

#include <windows.h>

#include "platform/Control.h"

namespace platform {

// A line of text on its parent's background, drawn in its own font and colour.
class TsLabel : public TControl {
public:
    // DT_CENTER or DT_LEFT.
    UINT Alignment = DT_LEFT;
    // Off: one line, cut at the label's edge. On: lines broken to the label's width.
    bool WordWrap = false;
    COLORREF FontColor = 0;

    void Create(const TControlArgs& args);
    void Draw(const DRAWITEMSTRUCT& item) override;

    // The size text takes in font, broken into lines no wider than maxWidth.
    static SIZE WrappedTextSize(HFONT font, const std::string& text, int maxWidth);

private:
    UINT TextFormat() const;
};

} // namespace platform
