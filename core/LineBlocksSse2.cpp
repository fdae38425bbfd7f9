// The SSE2 scanner. For 32-bit x86 this source alone is built with the SSE2 instructions
// allowed (core/CMakeLists.txt), and it runs only where the processor has them
// (FastestScanner): it includes nothing that other sources share, and uses no library.
#include "core/LineBlocks.h"

#if defined(__SSE2__) || defined(_M_X64)

#include <emmintrin.h>

namespace core::blocks {

namespace {

__m128i Load(const char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

__m128i Equal(__m128i bytes, char c) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

bool HoldsNul(__m128i bytes) {
    return _mm_movemask_epi8(Equal(bytes, '\0')) != 0;
}

bool NulInBlocks(const char* text, size_t size) {
    size_t at = 0;
    // Four blocks at a time: one test of the four costs as much as each block's comparison.
    for (; at + 4 * BlockSize <= size; at += 4 * BlockSize) {
        const __m128i first = _mm_min_epu8(Load(text + at), Load(text + at + BlockSize));
        const __m128i second =
            _mm_min_epu8(Load(text + at + 2 * BlockSize), Load(text + at + 3 * BlockSize));
        if (HoldsNul(_mm_min_epu8(first, second))) {
            return true;
        }
    }
    for (; at + BlockSize <= size; at += BlockSize) {
        if (HoldsNul(Load(text + at))) {
            return true;
        }
    }
    return false;
}

// Each byte beside the one before it: an LF must follow a CR and a CR precede an LF, so the
// bytes that are LF and the bytes after a CR are the same ones in a text that ends its lines
// in CR LF. One comparison of the two finds both kinds of lone line break (a lone CR one byte
// late, so possibly in the block after it).
size_t NotAllCrLf(const char* text, size_t size, size_t from) {
    size_t at = from;
    for (; at + BlockSize <= size; at += BlockSize) {
        const __m128i bytes = Load(text + at);
        // The byte before from, which is not looked at, is taken for no CR.
        const __m128i before = at == from ? _mm_slli_si128(bytes, 1) : Load(text + at - 1);
        if (_mm_movemask_epi8(_mm_xor_si128(Equal(bytes, '\n'), Equal(before, '\r'))) != 0) {
            return at;
        }
    }
    return at;
}

} // namespace

const Scanner Sse2Scanner = {NulInBlocks, NotAllCrLf};

} // namespace core::blocks

#else

namespace core::blocks {

const Scanner Sse2Scanner = BytewiseScanner;

} // namespace core::blocks

#endif
