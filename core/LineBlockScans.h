#pragma once

// The scans of core/LineBlocks.h for any way of finding a block's masks. What a block's bytes
// cost is made inline into each scan's loop, even when built for size: called for each block,
// they cost the SSE2 scans four instructions a byte where they now take one (x64, counted with
// valgrind --tool=callgrind on an 8 MB list). Each scanner's source
// instantiates them with its own, and only there: the SSE2 one is built with the SSE2
// instructions allowed, so nothing of it may be shared with code that runs without them. Hence
// everything here is local to the source that includes it.

#include <cstddef>
#include <cstdint>

#include "core/LineBlocks.h"

namespace core::blocks {

namespace {

inline bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// Whether a block, with masks, holds no lone line break: every LF follows a CR (crBefore: the
// byte before the block is one) and every CR precedes an LF (lfAfter: the byte after it is one).
// A CR before the block that no LF follows is not the block's.
[[gnu::always_inline]] inline bool AllCrLf(const BlockMasks& masks, bool crBefore, bool lfAfter) {
    if ((masks.cr | masks.lf) == 0) {
        return true;
    }
    const uint32_t crBeforeBits = ((masks.cr << 1) | (crBefore ? masks.lf & 1 : 0)) & 0xFFFF;
    const bool lastCrEnds = (masks.cr >> (BlockSize - 1)) == 0 || lfAfter;
    return masks.lf == crBeforeBits && lastCrEnds;
}

// The starts of the lines of 2 or 3 bytes among the first 16 bytes of a window of 32, whose
// line breaks (CR or LF) are breaks: a bit for each byte after a break (breakBefore: the byte
// before the window is one) that is followed by 2 or 3 bytes that are not, then a break.
[[gnu::always_inline]] inline uint32_t ShortLineStarts(uint32_t breaks, bool breakBefore) {
    const uint32_t afterBreak = (breaks << 1) | (breakBefore ? 1 : 0);
    const uint32_t other = ~breaks;
    const uint32_t twoBytes = afterBreak & other & (other >> 1);
    const uint32_t thenBreak = (breaks >> 2) | ((other >> 2) & (breaks >> 3));
    return twoBytes & thenBreak & 0xFFFF;
}

// A block's masks, byte by byte.
struct BytewiseMasks {
    BlockMasks operator()(const char* block) const {
        BlockMasks masks{0, 0, 0};
        for (size_t i = 0; i < BlockSize; ++i) {
            masks.cr |= uint32_t{block[i] == '\r'} << i;
            masks.lf |= uint32_t{block[i] == '\n'} << i;
            masks.nul |= uint32_t{block[i] == '\0'} << i;
        }
        return masks;
    }
};

template <class Masks> bool NulInBlocks(const char* text, size_t size, Masks masks) {
    for (size_t at = 0; at + BlockSize <= size; at += BlockSize) {
        if (masks(text + at).nul != 0) {
            return true;
        }
    }
    return false;
}

template <class Masks> size_t NotAllCrLf(const char* text, size_t size, size_t from, Masks masks) {
    size_t at = from;
    while (at + BlockSize <= size &&
           AllCrLf(masks(text + at), at > 0 && text[at - 1] == '\r',
                   at + BlockSize < size && text[at + BlockSize] == '\n')) {
        at += BlockSize;
    }
    return at;
}

template <class Masks>
size_t ShortLines(const char* text, size_t size, size_t from, uint32_t& starts, Masks masks) {
    starts = 0;
    size_t at = from;
    if (at + 2 * BlockSize > size) {
        return at;
    }
    BlockMasks block = masks(text + at);
    uint32_t breaks = block.cr | block.lf;
    bool breakBefore = at == 0 || IsBreak(text[at - 1]);
    for (; at + 2 * BlockSize <= size; at += BlockSize) {
        block = masks(text + at + BlockSize);
        const uint32_t nextBreaks = block.cr | block.lf;
        starts = ShortLineStarts(breaks | (nextBreaks << BlockSize), breakBefore);
        if (starts != 0) {
            return at;
        }
        breakBefore = (breaks >> (BlockSize - 1)) != 0;
        breaks = nextBreaks;
    }
    return at;
}

// The scanner whose scans find the blocks' masks with Masks.
template <class Masks> constexpr Scanner ScannerOf() {
    return {
        [](const char* text, size_t size) { return NulInBlocks(text, size, Masks{}); },
        [](const char* text, size_t size, size_t from) {
            return NotAllCrLf(text, size, from, Masks{});
        },
        [](const char* text, size_t size, size_t from, uint32_t& starts) {
            return ShortLines(text, size, from, starts, Masks{});
        },
    };
}

} // namespace

} // namespace core::blocks
