#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace support {

// The top-level windows that process processId owns, shown or not, in EnumWindows' order.
std::vector<HWND> TopLevelWindows(DWORD processId);

// The shown ones of those of windowClass, in the same order.
std::vector<HWND> ShownTopLevelWindows(DWORD processId, const std::wstring& windowClass);

// The first of those that shows exactly text, any text when text is empty; nullptr while there
// is none.
HWND ShownTopLevelWindow(DWORD processId, const std::wstring& windowClass,
                         const std::wstring& text = {});

// Every window below parent, children and their children, in EnumChildWindows' order.
std::vector<HWND> Descendants(HWND parent);

// The descendants of parent of windowClass, in the same order.
std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& windowClass);

// The first descendant of parent of windowClass that shows exactly text; nullptr when there is
// none.
HWND FindChild(HWND parent, const std::wstring& windowClass, const std::wstring& text);

// The window that has the keyboard focus in the thread of window; nullptr when none has.
HWND FocusOf(HWND window);

} // namespace support
