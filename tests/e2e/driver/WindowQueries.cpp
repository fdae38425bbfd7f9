#include "tests/e2e/driver/WindowQueries.h"

#include <cstdlib>

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Poll.h"

namespace e2e {

namespace {

struct ProcessWindows {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK AddIfOwned(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ProcessWindows*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) {
        search->found.push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK AddChild(HWND window, LPARAM context) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> TopLevelWindows(DWORD processId) {
    ProcessWindows search{processId, {}};
    EnumWindows(AddIfOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring WindowText(HWND window) {
    // The length may be larger than the text (a text in two-byte characters); never smaller.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassName(HWND window) {
    // A class name has at most 256 characters.
    wchar_t name[257];
    const int length = GetClassNameW(window, name, 257);
    return std::wstring(name, static_cast<size_t>(length));
}

std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& windowClass) {
    std::vector<HWND> found;
    for (HWND child : Descendants(parent)) {
        if (ClassName(child) == windowClass) {
            found.push_back(child);
        }
    }
    return found;
}

HWND FindChild(HWND parent, const std::wstring& windowClass, const std::wstring& text) {
    for (HWND child : DescendantsOfClass(parent, windowClass)) {
        if (WindowText(child) == text) {
            return child;
        }
    }
    return nullptr;
}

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
