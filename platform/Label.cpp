#include "platform/Label.h"

#include "platform/Encoding.h"
#include "platform/Gdi.h"
#include "platform/WindowText.h"

namespace platform {

namespace {

constexpr UINT WrappedFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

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
    CreateChild(L"STATIC", label);
}

UINT TsLabel::TextFormat() const {
    return Alignment | (WordWrap ? WrappedFormat : DT_SINGLELINE | DT_NOPREFIX);
}

void TsLabel::Draw(const DRAWITEMSTRUCT& item) {
    RECT bounds = item.rcItem;
    FillRect(item.hDC, &bounds, ParentBackground(Handle(), item.hDC));
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    const Selection selected(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, FontColor);
    const std::wstring text = WindowText(Handle());
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &bounds, TextFormat());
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
