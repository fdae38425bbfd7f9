#pragma once

#include <string>
#include <windows.h>

#include "platform/drawing/WindowText.h"

namespace support {

using platform::WindowText;

// The name of window's class; empty when window is no window.
std::wstring ClassName(HWND window);

} // namespace support
