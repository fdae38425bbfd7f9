#pragma once

#include <array>
#include <cstdint>

namespace core {

// The two-byte codes of one lead byte of code page 932: bit i (bit i % 32 of word i / 32) says
// whether the code with the trail byte at index i of 0x40-0x7E and then 0x80-0xFC stands for a
// character. A user-defined character (lead bytes 0xF0-0xF9) counts as none.
struct TCodePage932Codes {
    unsigned char lead;
    std::array<uint32_t, 6> codes;
};

// The lead bytes whose every two-byte code stands for a character, in order.
extern const std::array<unsigned char, 35> CodePage932FullLeads;

// The other lead bytes of 0x81-0x9F and 0xE0-0xFC that have a character, in order; a lead byte
// in neither list has none.
extern const std::array<TCodePage932Codes, 10> CodePage932Codes;

// The 256 code points from first on: bit i (bit i % 32 of word i / 32) says whether a two-byte
// code that is not user-defined stands for the character first + i.
struct TCodePage932Page {
    char16_t first;
    std::array<uint32_t, 8> written;
};

// Every 256 code points that hold such a character, in order.
extern const std::array<TCodePage932Page, 98> CodePage932Pages;

} // namespace core
