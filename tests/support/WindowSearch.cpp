#include "tests/support/WindowSearch.h"

#include "tests/support/WindowText.h"

namespace support {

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

std::vector<HWND> ShownTopLevelWindows(DWORD processId, const std::wstring& windowClass) {
    std::vector<HWND> shown;
    for (HWND window : TopLevelWindows(processId)) {
        if (IsWindowVisible(window) && ClassName(window) == windowClass) {
            shown.push_back(window);
        }
    }
    return shown;
}

HWND ShownTopLevelWindow(DWORD processId, const std::wstring& windowClass,
                         const std::wstring& text) {
    for (HWND window : ShownTopLevelWindows(processId, windowClass)) {
        if (text.empty() || WindowText(window) == text) {
            return window;
        }
    }
    return nullptr;
}

std::vector<HWND> Descendants(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&found));
    return found;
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

HWND FocusOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) {
        return nullptr;
    }
    return thread.hwndFocus;
}

} // namespace support
