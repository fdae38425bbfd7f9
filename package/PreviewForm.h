#pragma once

#include <string>

#include "ui/Orvandale_FileInstallerUnit.h"

namespace package {

// The installer's own window, made by its own form with its skin and its prompt label, showing
// the prompt for a title as a learner will see it. It looks for no marker and installs nothing:
// it lies inside the package window, which it takes no input from.
class TPreviewForm : public ui::TOrvandale_FileInstallerForm {
public:
    // Puts the window inside parent, its top left corner at left, top of parent's client area.
    void PlaceInside(HWND parent, int left, int top);
    // Shows the prompt for the title, Shift-JIS bytes as the installer reads them from the
    // marker.
    void ShowTitle(const std::string& title);

protected:
    void Loaded() override;
};

} // namespace package
