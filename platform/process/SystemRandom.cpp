#include "platform/process/SystemRandom.h"

#include <windows.h>

#include "platform/base/Error.h"
#include "platform/process/SystemLibrary.h"

namespace platform {

namespace {

// RtlGenRandom, exported by advapi32.dll under this name since Windows XP. Looked up when
// needed rather than imported, since advapi32.dll forwards it to another DLL, which the
// loader would otherwise look for before the program restricts its DLL search.
using GenerateRandomFunction = BOOLEAN(WINAPI*)(PVOID buffer, ULONG size);

} // namespace

uint64_t SystemRandom() {
    static const SystemLibrary advapi32(L"advapi32.dll");
    static const auto generateRandom = advapi32.Find<GenerateRandomFunction>("SystemFunction036");
    uint64_t number = 0;
    if (!generateRandom(&number, sizeof number)) {
        throw SystemError("Cannot make a random number", GetLastError());
    }
    return number;
}

} // namespace platform
