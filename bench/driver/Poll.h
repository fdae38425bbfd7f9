#pragma once

#include <string>
#include <windows.h>

#include "bench/driver/Measure.h"
#include "tests/support/Poll.h"

namespace bench {

// Calls probe about once a millisecond until it returns something true, and returns that, so
// that the moment it came is known to about a millisecond. Fails with CannotMeasure when
// nothing came within limit milliseconds.
template <class Probe> auto PollFor(const std::string& what, DWORD limit, Probe probe) {
    auto result = support::PollUntil(probe, limit, 1);
    if (!result) {
        throw CannotMeasure("nothing after " + std::to_string(limit / 1000) + " s waiting for " +
                            what);
    }
    return result;
}

} // namespace bench
