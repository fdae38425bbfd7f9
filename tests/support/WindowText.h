#pragma once

#include <string>
#include <windows.h>

namespace support {

// The whole text window shows, however long; empty when window is no window.
std::wstring WindowText(HWND window);

// The name of window's class; empty when window is no window.
std::wstring ClassName(HWND window);

} // namespace support
