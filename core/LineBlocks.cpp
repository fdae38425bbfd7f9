#include "core/LineBlocks.h"

#if defined(__i386__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#endif

namespace core::blocks {

namespace {

bool NulInBlocks(const char* text, size_t size) {
    for (size_t at = 0; at < size - size % BlockSize; ++at) {
        if (text[at] == '\0') {
            return true;
        }
    }
    return false;
}

// Whether the byte at at is an LF where the byte before it is no CR, or the other way round.
// The byte before from is not looked at: a CR there is no concern of a scan from from.
bool BreakUnpaired(const char* text, size_t from, size_t at) {
    const bool crBefore = at > from && text[at - 1] == '\r';
    const bool lf = text[at] == '\n';
    return at > from ? lf != crBefore : lf;
}

size_t NotAllCrLf(const char* text, size_t size, size_t from) {
    size_t at = from;
    for (; at + BlockSize <= size; at += BlockSize) {
        for (size_t i = 0; i < BlockSize; ++i) {
            if (BreakUnpaired(text, from, at + i)) {
                return at;
            }
        }
    }
    return at;
}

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

const Scanner BytewiseScanner = {NulInBlocks, NotAllCrLf};

const Scanner& FastestScanner() {
    static const Scanner& fastest = HasSse2() ? Sse2Scanner : BytewiseScanner;
    return fastest;
}

} // namespace core::blocks
