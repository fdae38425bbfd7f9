#include "OwnWindows.h"

#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

bool CanShowWindows() {
    const HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                       nullptr, nullptr);
    if (probe == nullptr) {
        return false;
    }
    DestroyWindow(probe);
    return true;
}

bool WaitFor(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (condition()) {
            return true;
        }
        Sleep(10);
    }
    return condition();
}

HWND FindOwnWindow(const std::wstring& title) {
    for (HWND window : support::TopLevelWindows(GetCurrentProcessId())) {
        if (IsWindowVisible(window) && support::WindowText(window) == title) {
            return window;
        }
    }
    return nullptr;
}

HWND WaitForOwnWindow(const std::wstring& title) {
    HWND found = nullptr;
    WaitFor([&] { return (found = FindOwnWindow(title)) != nullptr; });
    return found;
}
