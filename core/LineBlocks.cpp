#include "core/LineBlocks.h"

#include "core/LineBlockScans.h"

#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace core::blocks {

namespace {

bool HasSse2() {
#if defined(__x86_64__) || defined(_M_X64)
    return true;
#elif defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
    // The processor's feature bits: SSE2 is bit 26 of EDX. Asked directly, not through
    // __builtin_cpu_supports, whose tables cost the shipped program 7 KB.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0;
#else
    return false;
#endif
}

} // namespace

const Scanner BytewiseScanner = ScannerOf<BytewiseMasks>();

const Scanner& FastestScanner() {
    static const Scanner& fastest = HasSse2() ? Sse2Scanner : BytewiseScanner;
    return fastest;
}

} // namespace core::blocks
