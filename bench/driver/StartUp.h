#pragma once

#include <functional>
#include <string>
#include <windows.h>

namespace bench {

// One start of a program, until it first shows something.
struct StartSample {
    double milliseconds = 0;    // from starting it until it shows
    double cpuMilliseconds = 0; // the processor time it used until then
    double peakWorkingSet = 0;  // its peak working set then, in bytes
};

// What a program shows first: the shown window of a process, or nullptr while nothing shows.
using FirstShown = std::function<HWND(DWORD processId)>;

// Starts exe in its folder, waits until shown finds what it shows first, reads its processor
// time and peak working set, and ends it.
StartSample TimeStart(const std::wstring& exe, const FirstShown& shown);

} // namespace bench
