// The SSE2 scanner. For 32-bit x86 this source alone is built with the SSE2 instructions
// allowed (core/CMakeLists.txt), and it runs only where the processor has them
// (FastestScanner): it includes nothing that other sources share.
#include "core/LineBlocks.h"

#if defined(__SSE2__) || defined(_M_X64)

#include <emmintrin.h>

#include "core/LineBlockScans.h"

namespace core::blocks {

namespace {

[[gnu::always_inline]] inline uint32_t BytesEqual(__m128i block, char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
}

struct Sse2Masks {
    [[gnu::always_inline]] BlockMasks operator()(const char* block) const {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return {BytesEqual(bytes, '\r'), BytesEqual(bytes, '\n'), BytesEqual(bytes, '\0')};
    }
};

} // namespace

const Scanner Sse2Scanner = ScannerOf<Sse2Masks>();

} // namespace core::blocks

#else

#include "core/LineBlockScans.h"

namespace core::blocks {

const Scanner Sse2Scanner = ScannerOf<BytewiseMasks>();

} // namespace core::blocks

#endif
