#pragma once

#include <string>

#include <windows.h>

namespace platform {

// The whole text window shows, however long; empty when window is no window.
std::wstring WindowText(HWND window);

} // namespace platform
