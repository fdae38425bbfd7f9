#pragma once

#include <string>
#include <windows.h>

#include "bench/driver/Measure.h"
#include "tests/support/Poll.h"

namespace bench {

// Calls probe about once a millisecond (every period milliseconds; 0: as often as the system
// lets this thread run) until it returns something true, and returns that, so that the moment
// it came is known to about a millisecond (or better). Fails with CannotMeasure when nothing
// came within limit milliseconds.
template <class Probe>
auto PollFor(const std::string& what, DWORD limit, Probe probe, DWORD period = 1) {
    auto result = support::PollUntil(probe, limit, period);
    if (!result) {
        throw CannotMeasure("nothing after " + std::to_string(limit / 1000) + " s waiting for " +
                            what);
    }
    return result;
}

} // namespace bench
