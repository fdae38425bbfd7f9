#pragma once

#include <string>
#include <windows.h>

#include "tests/e2e/driver/InstallerProcess.h"

namespace e2e {

// The installer's window and its controls.
struct MainWindow {
    HWND window = nullptr;
    HWND label = nullptr;
    HWND ok = nullptr;
    HWND quit = nullptr;
};

// Waits for the installer's window to show, and fails unless it has its caption, one label
// showing the prompt for title (Shift-JIS) and the two buttons.
MainWindow ExpectMainWindow(const InstallerProcess& installer, const std::string& title);
// The same, with the label showing labelText (Shift-JIS) instead of a prompt.
MainWindow ExpectMainWindowShowing(const InstallerProcess& installer, const std::string& labelText);

// Waits until the window takes clicks again, once its last box has closed: enabled, with no
// box or dialog over it, and the keyboard focus back on the OK button, which opened the box.
// Fails at once when another box or dialog shows.
void WaitUsable(const InstallerProcess& installer, const MainWindow& main);

} // namespace e2e
