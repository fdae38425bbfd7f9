#pragma once

#include <cstddef>
#include <cstdint>

namespace core::blocks {

// The long scans of a list look at its bytes in blocks of this many, each block's CR, LF and
// NUL bytes at once, and leave the exact answer to a look at single bytes in one block.
constexpr size_t BlockSize = 16;

// A block's CR, LF and NUL bytes: bit i stands for byte i.
struct BlockMasks {
    uint32_t cr;
    uint32_t lf;
    uint32_t nul;
};

// The scans over the blocks of text[0, size) that start at from, from + 16, ...; each stops at
// the first block that may hold what it looks for.
struct Scanner {
    // Whether a block of text from 0 holds a NUL byte; the bytes after the last whole block are
    // not looked at.
    bool (*nulInBlocks)(const char* text, size_t size);
    // The first block whose bytes may hold a lone CR or LF (a CR LF that spans its edge is not
    // one); else the first that does not fit in text.
    size_t (*notAllCrLf)(const char* text, size_t size, size_t from);
    // The first block in which a line of 2 or 3 bytes starts, with a bit in starts for each such
    // line's start; else, with starts 0, the first block that is not followed by a whole block
    // in text.
    size_t (*shortLines)(const char* text, size_t size, size_t from, uint32_t& starts);
};

// On any processor: one byte at a time.
extern const Scanner BytewiseScanner;
// With the SSE2 instructions: sixteen bytes at a time. The bytewise scanner where they are
// not built.
extern const Scanner Sse2Scanner;

// The SSE2 scanner where the processor has SSE2 (every x64 one), else the bytewise one.
const Scanner& FastestScanner();

} // namespace core::blocks
