#pragma once

#include <cstddef>

namespace core::blocks {

// The long scans of a list look at its bytes in blocks of this many, and leave the exact answer
// to a look at the single bytes of one block.
constexpr size_t BlockSize = 16;

// The scans over the blocks of text[0, size) that start at from, from + 16, ... while a whole
// block fits in text; each stops at the first block that may hold what it looks for.
struct Scanner {
    // Whether a block of text from 0 holds a NUL byte; the bytes after the last whole block are
    // not looked at.
    bool (*nulInBlocks)(const char* text, size_t size);
    // The first block that holds a byte that is an LF while the byte before it is no CR, or
    // the other way round: a lone LF, or the byte after a lone CR. The byte before from is
    // taken for no CR. Else the first block that does not fit in text.
    size_t (*notAllCrLf)(const char* text, size_t size, size_t from);
};

// On any processor: one byte at a time.
extern const Scanner BytewiseScanner;
// With the SSE2 instructions: a block at a time. The bytewise scanner where they are not built.
extern const Scanner Sse2Scanner;

// The SSE2 scanner where the processor has SSE2 (every x64 one), else the bytewise one.
const Scanner& FastestScanner();

} // namespace core::blocks
