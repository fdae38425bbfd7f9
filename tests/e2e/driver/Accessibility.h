#pragma once

#include <string>
#include <windows.h>

namespace e2e {

// The name a screen reader reads for a control, through Microsoft Active Accessibility (which
// UI Automation reaches plain windows through as well).
std::wstring AccessibleName(HWND control);

} // namespace e2e
