#include "platform/controls/Label.h"

#include "platform/controls/LabelLines.h"
#include "platform/drawing/Gdi.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WindowText.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

constexpr UINT WrappedFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
// Room kept free at each side of lines that break a text, at 96 dots per inch.
constexpr int LineMargin = 4;

// The brush the parent paints its background with, aligned to the parent's client area.
HBRUSH ParentBackground(HWND label, HDC dc) {
    const HWND parent = GetParent(label);
    POINT origin{0, 0};
    MapWindowPoints(label, parent, &origin, 1);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

void TsLabel::Create(const TControlArgs& args) {
    TControlArgs label = args;
    label.Style |= SS_OWNERDRAW | SS_NOPREFIX;
    oneLineBounds_ = {args.Left, args.Top, args.Left + args.Width, args.Top + args.Height};
    CreateChild(L"STATIC", label);
    ArrangeLines();
}

void TsLabel::SetCaption(const std::string& text) {
    TControl::SetCaption(text);
    ArrangeLines();
}

HFONT TsLabel::LabelFont() const {
    return reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
}

// Breaks the text when it is too wide for one line, and puts the label where its lines go.
void TsLabel::ArrangeLines() {
    if (!TwoLineBounds || WordWrap) {
        return;
    }
    const ReleasedDC screen = ClientDC(nullptr);
    const Selection selected(screen.Get(), LabelFont());
    const auto widthOf = [&](std::wstring_view text) {
        SIZE size{};
        GetTextExtentPoint32W(screen.Get(), text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::wstring text = WindowText(Handle());
    lines_.clear();
    RECT bounds = oneLineBounds_;
    if (widthOf(text) > bounds.right - bounds.left) {
        bounds = *TwoLineBounds;
        const int width = bounds.right - bounds.left - 2 * Scaled(LineMargin);
        lines_ = LabelLines(text, width, WideFromShiftJis(KeepTogether), widthOf);
    }
    SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                 bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

UINT TsLabel::TextFormat() const {
    return Alignment | (WordWrap ? WrappedFormat : DT_SINGLELINE | DT_NOPREFIX);
}

void TsLabel::Draw(const DRAWITEMSTRUCT& item) {
    RECT bounds = item.rcItem;
    FillRect(item.hDC, &bounds, ParentBackground(Handle(), item.hDC));
    const Selection selected(item.hDC, LabelFont());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, FontColor);
    if (lines_.empty()) {
        const std::wstring text = WindowText(Handle());
        DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &bounds, TextFormat());
        return;
    }
    // Each line as a text that fits is drawn, in its share of the label's height.
    const int lineHeight = (bounds.bottom - bounds.top) / static_cast<int>(lines_.size());
    for (const std::wstring& line : lines_) {
        bounds.bottom = bounds.top + lineHeight;
        DrawTextW(item.hDC, line.c_str(), static_cast<int>(line.size()), &bounds, TextFormat());
        bounds.top = bounds.bottom;
    }
}

SIZE TsLabel::WrappedTextSize(HFONT font, const std::string& text, int maxWidth) {
    const ReleasedDC screen = ClientDC(nullptr);
    const Selection selected(screen.Get(), font);
    const std::wstring wide = WideFromShiftJis(text);
    RECT bounds{0, 0, maxWidth, 0};
    DrawTextW(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &bounds,
              WrappedFormat | DT_CALCRECT);
    return {bounds.right, bounds.bottom};
}

} // namespace platform
