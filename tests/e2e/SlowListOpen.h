#pragma once

namespace e2e {

// The event that lets slow_list_installer.exe's open of the list return: made unset by the
// driver before it starts the program, set once the driver has worked the window long enough.
inline constexpr wchar_t SlowListOpenEvent[] = L"Local\\Orvandale_e2e.SlowListOpen";
// The longest the open waits for it, in milliseconds.
inline constexpr unsigned long SlowListOpenLongest = 60000;

} // namespace e2e
