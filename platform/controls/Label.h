#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// A line of text on its parent's background, drawn in its own font and colour. Its window
// text is always the whole text, for screen readers, whatever the label shows of it.
class TsLabel : public TControl {
public:
    // DT_CENTER or DT_LEFT.
    UINT Alignment = DT_LEFT;
    // Off: one line, cut at the label's edge. On: lines broken to the label's width.
    bool WordWrap = false;
    COLORREF FontColor = 0;
    // Without WordWrap: where the label goes, in its parent's client area, when its text is
    // too wide for one line; it then shows the text over two lines (see LabelLines). None:
    // the text is cut at the label's edges.
    std::optional<RECT> TwoLineBounds;
    // An ending of the text (Shift-JIS) that the label keeps on one line where it fits.
    std::string KeepTogether;

    void Create(const TControlArgs& args);
    void Draw(const DRAWITEMSTRUCT& item) override;
    void SetCaption(const std::string& text) override;

    // The size text takes in font, broken into lines no wider than maxWidth.
    static SIZE WrappedTextSize(HFONT font, const std::string& text, int maxWidth);

private:
    UINT TextFormat() const;
    HFONT LabelFont() const;
    void ArrangeLines();

    RECT oneLineBounds_{};
    // The lines shown while the text takes two; empty while it fits on one.
    std::vector<std::wstring> lines_;
};

} // namespace platform
