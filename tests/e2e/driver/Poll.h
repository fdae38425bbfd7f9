#pragma once

#include <string>
#include <windows.h>

#include "tests/e2e/driver/Check.h"
#include "tests/support/Poll.h"

namespace e2e {

// How long, in milliseconds, a scenario waits for a window, a process or a file before it
// fails.
inline constexpr DWORD PatientWait = 10000;

// Calls probe every few milliseconds until it returns something true, and returns that.
// Fails with "timed out waiting for <what>" when nothing came within limit milliseconds.
template <class Probe>
auto WaitFor(const std::string& what, Probe probe, DWORD limit = PatientWait) {
    auto result = support::PollUntil(probe, limit, 10);
    if (!result) {
        throw Failure("timed out waiting for " + what);
    }
    return result;
}

} // namespace e2e
