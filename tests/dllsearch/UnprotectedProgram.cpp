// The control of the planted-DLL check: a window program that leaves the DLL search as Windows
// sets it. Run beside the planted DLL it must load it; if it does not, the planted DLL proves
// nothing about the installer.

#include <windows.h>

#include "platform/WindowHandle.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const platform::WindowHandle window(CreateWindowExW(
        0, L"Button", L"Unprotected", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr, nullptr, nullptr));
    return window ? 0 : 1;
}
