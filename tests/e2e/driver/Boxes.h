#pragma once

#include <string>
#include <vector>
#include <windows.h>

#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Texts.h"

namespace e2e {

// A shown dialog of the installer: a box, or the folder dialog (which holds a folder tree).
std::vector<HWND> OpenDialogs(DWORD processId);
bool IsFolderDialog(HWND dialog);

// What a box shows, read from its child windows.
struct Box {
    HWND window = nullptr;
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
    HWND icon = nullptr;
};

Box ReadBox(HWND window);

// Waits for the installer's next dialog and fails unless it is a box showing expected,
// centred on the screen, with an icon, and modal over owner (when given).
Box ExpectBoxOpens(const InstallerProcess& installer, const ExpectedBox& expected,
                   HWND owner = nullptr);

// Fails unless image (a capture of box) shows it drawn: the skin's colour for boxes (or the
// system's, for a box of the system's own) as the commonest in its client area, and its icon.
void ExpectBoxDrawn(const ScreenImage& image, const Box& box);

// Clicks the button of window that shows text (Shift-JIS) once it is enabled, without waiting
// for what the click does.
void Click(HWND window, const std::string& text);
// Clicks the button of dialog that shows text, and waits for dialog to close.
void Answer(HWND dialog, const std::string& text);
// Presses key (VK_ESCAPE, VK_RETURN) in dialog, where its keyboard focus is.
void PressKey(HWND dialog, WPARAM key);
// What clicking window's close box does.
void PressCloseBox(HWND window);

void WaitClosed(HWND window);

// Waits for the installer to end by itself and returns its exit code; fails naming the
// boxes it still shows.
DWORD ExpectExit(const InstallerProcess& installer);

} // namespace e2e
