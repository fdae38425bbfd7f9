#pragma once

#include <string>
#include <windows.h>

#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/ScreenImage.h"

namespace e2e {

// The installer's folder dialog and its folder tree.
struct FolderDialog {
    HWND window = nullptr;
    HWND tree = nullptr;
};

// Waits for the installer's next dialog and fails unless it is the folder dialog with its
// title and buttons, and a tree whose one root is the desktop.
FolderDialog ExpectFolderDialogOpens(const InstallerProcess& installer);

// Fails unless image (a capture of the dialog) shows it drawn: its face colour above the
// tree, and the tree's own background in most of the tree.
void ExpectFolderDialogDrawn(const ScreenImage& image, const FolderDialog& dialog);

// The text of the tree's selected item; empty when none is selected.
std::wstring SelectedItemText(const InstallerProcess& installer, const FolderDialog& dialog);

// Selects folder in the dialog, as the program could with BFFM_SETSELECTIONW, and waits until
// the tree shows it selected and "OK" is enabled.
void SelectFolder(const InstallerProcess& installer, const FolderDialog& dialog,
                  const std::wstring& folder);

} // namespace e2e
