#include "tests/e2e/driver/WindowQueries.h"

#include <cstdlib>

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Poll.h"

namespace e2e {

RECT OuterRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientRectOnScreen(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT RectInParent(HWND window) {
    RECT rect = OuterRect(window);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectCentred(HWND window, const std::string& what, int slack) {
    const RECT rect = OuterRect(window);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int left = (screenWidth - (rect.right - rect.left)) / 2;
    const int top = (screenHeight - (rect.bottom - rect.top)) / 2;
    Expect(std::abs(rect.left - left) <= slack && std::abs(rect.top - top) <= slack,
           what + " centred on the " + std::to_string(screenWidth) + "x" +
               std::to_string(screenHeight) + " screen: expected at (" + std::to_string(left) +
               "," + std::to_string(top) + "), got (" + std::to_string(rect.left) + "," +
               std::to_string(rect.top) + ")");
}

void WaitUntilHandled(HWND window) {
    DWORD_PTR result = 0;
    const LRESULT handled =
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, PatientWait, &result);
    Expect(handled != 0 || !IsWindow(window), "the installer answers messages");
}

} // namespace e2e
