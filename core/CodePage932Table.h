#pragma once

#include <array>
#include <string_view>

namespace core {

// The characters of one lead byte of code page 932: for its trail bytes 0x40-0x7E and then
// 0x80-0xFC, 188 in all, the character each two-byte code stands for, or U+FFFD where code
// page 932 has none.
struct TCodePage932Row {
    unsigned char lead;
    std::u16string_view characters;
};

// Every lead byte whose codes hold a character that is not user-defined, in order.
extern const std::array<TCodePage932Row, 45> CodePage932Rows;

} // namespace core
