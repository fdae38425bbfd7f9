#pragma once

#include <string>
#include <windows.h>

#include "tests/e2e/driver/Check.h"
#include "tests/support/Poll.h"

namespace e2e {

using support::PatientWait;

// Calls probe every few milliseconds until it returns something true, and returns that.
// Fails with "timed out waiting for <what>" when nothing came within limit milliseconds.
template <class Probe>
auto WaitFor(const std::string& what, Probe probe, DWORD limit = PatientWait) {
    auto result = support::PollUntil(probe, limit);
    if (!result) {
        throw Failure("timed out waiting for " + what);
    }
    return result;
}

} // namespace e2e
