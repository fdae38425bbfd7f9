#pragma once

#include <windows.h>

namespace bench {

// The processor time, user and kernel, that the process process (whose id is processId) has
// used so far, in milliseconds.
double CpuMilliseconds(HANDLE process, DWORD processId);

} // namespace bench
