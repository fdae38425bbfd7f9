#pragma once

#include <optional>

#include <windows.h>

namespace platform {

class TsButton;

// The keyboard of a form that is no dialog, as the dialog manager gives it to a dialog: Tab and
// Shift+Tab (and the arrow keys, as in a message box) between its tab stops, Enter for the default
// button (the focused one, when the focus is on a push button), Escape for the cancel button, the
// focus kept while another window is active and given back when the form is active again, and the
// focus mark hidden until the keyboard is first used (WM_QUERYUISTATE), unless Windows is set to
// show it always.
class TFormKeyboard {
public:
    TsButton* DefaultButton = nullptr;
    TsButton* CancelButton = nullptr;
    // Handles a message taken from the queue for form or one of its controls as a dialog's
    // keyboard would, dispatching it; false for any other message, which is left alone.
    bool DialogMessage(HWND form, MSG& message);
    // The result of a message sent to form that the keyboard handles, or nothing.
    std::optional<LRESULT> Filter(HWND form, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void RestoreFocus(HWND form);
    void FocusChanged(HWND form, HWND control);
    void MoveFocus(HWND form, WPARAM wParam, LPARAM lParam);
    HWND DefaultNow(HWND form) const;
    LRESULT UiState() const;
    void ChangeUiState(HWND form, WPARAM change);

    // The control that has the focus, or had it last while the form was active.
    HWND activeControl_ = nullptr;
    // The form keeps its keyboard cues itself, as not every Windows (Wine) does.
    WORD uiState_ = UISF_HIDEFOCUS | UISF_HIDEACCEL;
};

} // namespace platform
