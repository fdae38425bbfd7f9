#pragma once

#include <windows.h>

namespace support {

// Calls probe every period milliseconds until it returns something true or limit milliseconds
// have passed, and returns what it returned last.
template <class Probe> auto PollUntil(Probe probe, DWORD limit, DWORD period) {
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
