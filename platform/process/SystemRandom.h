#pragma once

#include <cstdint>

namespace platform {

// A number from the system's random generator, which nobody can guess from earlier ones.
// Fails with SystemError when the system gives none.
uint64_t SystemRandom();

} // namespace platform
