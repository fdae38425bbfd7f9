#pragma once

#include <windows.h>

namespace support {

// How long, in milliseconds, a test program waits for a window, a process or a file by default.
inline constexpr DWORD PatientWait = 10000;

// Calls probe every period milliseconds until it returns something true or limit milliseconds
// have passed, and returns what it returned last (false, nullptr, nothing when time ran out).
template <class Probe> auto PollUntil(Probe probe, DWORD limit = PatientWait, DWORD period = 10) {
    const ULONGLONG deadline = GetTickCount64() + limit;
    for (;;) {
        auto result = probe();
        if (result || GetTickCount64() >= deadline) {
            return result;
        }
        Sleep(period);
    }
}

} // namespace support
