#pragma once

#include <string>
#include <windows.h>

namespace bench {

// The installer's window, once process processId shows it; nullptr until then.
HWND ShownInstallerWindow(DWORD processId);

// The first shown box (class "#32770") that process processId owns; nullptr while none shows.
HWND ShownBox(DWORD processId);

// What a box says: its title and the texts of its labels, in UTF-8, for a report.
std::string BoxSays(HWND box);

// Waits until window's thread has handled every message sent to it so far.
void WaitUntilIdle(HWND window);

} // namespace bench
