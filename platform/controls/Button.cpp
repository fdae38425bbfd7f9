#include "platform/controls/Button.h"

#include "platform/drawing/Gdi.h"
#include "platform/drawing/Paint.h"
#include "platform/drawing/WindowText.h"
#include "platform/skin/ButtonLooks.h"
#include "platform/skin/SkinManager.h"

namespace platform {

namespace {

// How far inside the button's edge its focus mark runs.
constexpr int FocusInset = 4;

struct TButtonLook {
    COLORREF Top;
    COLORREF Bottom;
    COLORREF Border;
    COLORREF Text;
};

const TButtonLookKeys& LookKeysFor(UINT state, bool hot) {
    if (state & ODS_DISABLED) {
        return DisabledButtonLook;
    }
    if (state & ODS_SELECTED) {
        return PressedButtonLook;
    }
    return hot ? HotButtonLook : NormalButtonLook;
}

TButtonLook LookFor(const TSkinSection& skin, UINT state, bool hot) {
    const TButtonLookKeys& keys = LookKeysFor(state, hot);
    return {skin.Color(keys.Top), skin.Color(keys.Bottom), skin.Color(keys.Border),
            skin.Color(keys.Text)};
}

} // namespace

void TsButton::Create(const TControlArgs& args) {
    TControlArgs button = args;
    button.Style |= BS_OWNERDRAW;
    defaultNow_ = Default;
    CreateChild(L"BUTTON", button);
    standardProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TsButton::ButtonProc)));
}

TsButton::~TsButton() {
    if (standardProc_ != nullptr && IsWindow(Handle())) {
        SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(standardProc_));
    }
}

void TsButton::Command(WORD code) {
    if (code == BN_CLICKED) {
        Click();
    }
}

void TsButton::Click() {
    if (OnClick) {
        OnClick();
    }
}

void TsButton::Draw(const DRAWITEMSTRUCT& item) {
    const TButtonLook look =
        LookFor(SkinData.SkinManager->Section(SkinData.SkinSection), item.itemState, hot_);
    RECT bounds = item.rcItem;
    FillGradient(item.hDC, bounds, look.Top, look.Bottom);
    RECT border = bounds;
    if (defaultNow_) {
        // As Windows marks the default button: a dark line around the usual border.
        FrameColour(item.hDC, border, look.Text, 1);
        InflateRect(&border, -1, -1);
    }
    FrameColour(item.hDC, border, look.Border, 1);

    const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    const Selection selected(item.hDC, font);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, look.Text);
    if (item.itemState & ODS_SELECTED) {
        OffsetRect(&bounds, 1, 1);
    }
    const std::wstring text = WindowText(Handle());
    const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT) && !FocusHidden()) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -FocusInset, -FocusInset);
        FrameDotted(item.hDC, focus, look.Text);
    }
}

// Hidden until the keyboard is first used in the window, as Windows does; the window keeps
// that state for its controls.
bool TsButton::FocusHidden() const {
    return (SendMessageW(GetAncestor(Handle(), GA_ROOT), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) !=
           0;
}

void TsButton::SetDefaultStyle(WPARAM style, bool redraw) {
    defaultNow_ = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (redraw) {
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

void TsButton::SetHot(bool hot) {
    if (hot_ != hot) {
        hot_ = hot;
        InvalidateRect(Handle(), nullptr, FALSE);
    }
}

LRESULT TsButton::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        // A push button to the dialog manager, which an owner-drawn one does not say by itself.
        return DLGC_BUTTON | (defaultNow_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case BM_SETSTYLE:
        // The standard button would take BS_PUSHBUTTON for its type and stop drawing through
        // its owner.
        SetDefaultStyle(wParam, lParam != 0);
        return 0;
    case WM_UPDATEUISTATE: {
        const LRESULT result = CallWindowProcW(standardProc_, Handle(), message, wParam, lParam);
        InvalidateRect(Handle(), nullptr, FALSE);
        return result;
    }
    }
    if (message == WM_LBUTTONDBLCLK) {
        // A standard push button takes a quick second click as another click.
        message = WM_LBUTTONDOWN;
    }
    const LRESULT result = CallWindowProcW(standardProc_, Handle(), message, wParam, lParam);
    if (message == WM_MOUSEMOVE) {
        // Told when the mouse leaves, to draw the normal state again.
        TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, Handle(), HOVER_DEFAULT};
        TrackMouseEvent(&leave);
        SetHot(true);
    } else if (message == WM_MOUSELEAVE) {
        SetHot(false);
    }
    return result;
}

LRESULT CALLBACK TsButton::ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return static_cast<TsButton*>(control)->HandleMessage(message, wParam, lParam);
}

} // namespace platform
