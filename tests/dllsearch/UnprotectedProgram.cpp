// The control of the planted-DLL check: a window program that leaves the DLL search as Windows
// sets it, and lets GCC's libssp seed its stack guard, as a program built with the stack
// protector does unless it seeds the guard itself. Run beside a planted DLL it must load it;
// if it does not, the planted DLL proves nothing about the installer.

#include <cstdint>

#include <windows.h>

#include "platform/drawing/WindowHandle.h"

// libssp's guard: naming it brings libssp's seeding into the program whatever the compiler
// protects.
extern "C" std::uintptr_t __stack_chk_guard;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const platform::WindowHandle window(CreateWindowExW(
        0, L"Button", L"Unprotected", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr, nullptr, nullptr));
    return window && __stack_chk_guard != 0 ? 0 : 1;
}
