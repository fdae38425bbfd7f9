#include "package/PreviewForm.h"

#include "core/LearningFile.h"

namespace package {

void TPreviewForm::Loaded() {
    TOrvandale_FileInstallerForm::Loaded();
    // The installer's start looks for its marker; the preview is given its title instead.
    OnCreate = nullptr;
}

void TPreviewForm::PlaceInside(HWND parent, int left, int top) {
    const HWND window = Handle();
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    SetWindowLongPtrW(window, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_APPWINDOW));
    SetParent(window, parent);
    // Its buttons are shown, never pressed.
    EnableWindow(window, FALSE);
    SetWindowPos(window, HWND_BOTTOM, left, top, 0, 0, SWP_NOSIZE | SWP_FRAMECHANGED);
    ShowWindow(window, SW_SHOWNA);
}

void TPreviewForm::ShowTitle(const std::string& title) {
    sLabel1.SetCaption(core::InstallPrompt(title));
}

} // namespace package
