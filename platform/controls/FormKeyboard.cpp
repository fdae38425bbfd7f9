#include "platform/controls/FormKeyboard.h"

#include "platform/controls/Button.h"

namespace platform {

namespace {

bool IsPushButton(HWND control) {
    return (SendMessageW(control, WM_GETDLGCODE, 0, 0) &
            (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool TakesFocus(HWND control) {
    return control != nullptr && IsWindowVisible(control) && IsWindowEnabled(control) &&
           (GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP) != 0;
}

bool IsArrowKey(WPARAM key) {
    return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// Keys after which a dialog shows where the focus is.
bool IsNavigationKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    return message.wParam == VK_TAB || message.wParam == VK_MENU || IsArrowKey(message.wParam);
}

} // namespace

bool TFormKeyboard::DialogMessage(HWND form, MSG& message) {
    if (form == nullptr || (message.hwnd != form && !IsChild(form, message.hwnd))) {
        return false;
    }
    if (IsNavigationKey(message)) {
        SendMessageW(form, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL),
                     0);
    }
    if (message.message == WM_KEYDOWN && IsArrowKey(message.wParam) &&
        !(SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam,
                       reinterpret_cast<LPARAM>(&message)) &
          DLGC_WANTARROWS)) {
        // Between the buttons, as in a message box: left and up go back, right and down on.
        const bool back = message.wParam == VK_LEFT || message.wParam == VK_UP;
        MoveFocus(form, back, 0);
        return true;
    }
    return IsDialogMessageW(form, &message) != FALSE;
}

std::optional<LRESULT> TFormKeyboard::Filter(HWND form, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(form, focus)) {
                activeControl_ = focus;
            }
            return std::nullopt;
        }
        RestoreFocus(form);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus(form);
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_SETFOCUS && lParam != 0) {
            FocusChanged(form, reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
            // Escape, from the dialog manager.
            if (CancelButton != nullptr && IsWindowEnabled(CancelButton->Handle())) {
                CancelButton->Click();
            }
            return 0;
        }
        return std::nullopt;
    case DM_GETDEFID: {
        const HWND button = DefaultNow(form);
        return button != nullptr ? MAKELRESULT(GetDlgCtrlID(button), DC_HASDEFID) : 0;
    }
    case WM_NEXTDLGCTL:
        MoveFocus(form, wParam, lParam);
        return 0;
    case WM_QUERYUISTATE:
        return UiState();
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
        ChangeUiState(form, wParam);
        return 0;
    }
    return std::nullopt;
}

void TFormKeyboard::RestoreFocus(HWND form) {
    if (activeControl_ == nullptr || !IsWindow(activeControl_) || !IsChild(form, activeControl_) ||
        !IsWindowEnabled(activeControl_)) {
        activeControl_ = GetNextDlgTabItem(form, nullptr, FALSE);
    }
    if (activeControl_ != nullptr) {
        SetFocus(activeControl_);
    }
}

// The button Enter presses now: the focused one if it is a push button, else the default.
HWND TFormKeyboard::DefaultNow(HWND form) const {
    const HWND focus = GetFocus();
    if (focus != nullptr && IsChild(form, focus) && IsPushButton(focus)) {
        return focus;
    }
    return DefaultButton != nullptr ? DefaultButton->Handle() : nullptr;
}

void TFormKeyboard::FocusChanged(HWND form, HWND control) {
    activeControl_ = control;
    const HWND defaultNow = DefaultNow(form);
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const LRESULT code = SendMessageW(child, WM_GETDLGCODE, 0, 0);
        const bool marked = (code & DLGC_DEFPUSHBUTTON) != 0;
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) &&
            marked != (child == defaultNow)) {
            SendMessageW(child, BM_SETSTYLE, marked ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON, TRUE);
        }
    }
}

// WM_NEXTDLGCTL: the next or previous tab stop, or the control in wParam; only tab stops take
// the focus in a form.
void TFormKeyboard::MoveFocus(HWND form, WPARAM wParam, LPARAM lParam) {
    HWND target = reinterpret_cast<HWND>(wParam);
    if (LOWORD(lParam) == 0) {
        const HWND focus = GetFocus();
        target = GetNextDlgTabItem(form, IsChild(form, focus) ? focus : nullptr, wParam != 0);
    }
    if (TakesFocus(target) && IsChild(form, target)) {
        SetFocus(target);
    }
}

LRESULT TFormKeyboard::UiState() const {
    BOOL alwaysShown = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShown, 0);
    return alwaysShown ? 0 : uiState_;
}

// Sets or clears the cues that change names, and tells the form's controls when they change.
void TFormKeyboard::ChangeUiState(HWND form, WPARAM change) {
    const WORD flags = HIWORD(change) & (UISF_HIDEFOCUS | UISF_HIDEACCEL);
    WORD state = uiState_;
    if (LOWORD(change) == UIS_SET) {
        state |= flags;
    } else if (LOWORD(change) == UIS_CLEAR) {
        state &= static_cast<WORD>(~flags);
    }
    if (state == uiState_) {
        return;
    }
    uiState_ = state;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_UPDATEUISTATE, change, 0);
    }
}

} // namespace platform
