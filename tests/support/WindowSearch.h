#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace support {

// The top-level windows that process processId owns, shown or not, in EnumWindows' order.
std::vector<HWND> TopLevelWindows(DWORD processId);

// Every window below parent, children and their children, in EnumChildWindows' order.
std::vector<HWND> Descendants(HWND parent);

// The descendants of parent of windowClass, in the same order.
std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& windowClass);

// The first descendant of parent of windowClass that shows exactly text; nullptr when there is
// none.
HWND FindChild(HWND parent, const std::wstring& windowClass, const std::wstring& text);

} // namespace support
