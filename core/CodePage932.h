#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// Shift-JIS as Windows' code page 932 writes it, without the user-defined characters (lead
// bytes 0xF0-0xF9), which no tool of Orvandale's writes and no two PCs need show alike.

// The length of the Shift-JIS character at at: 1 for ASCII and a half-width katakana, 2 for a
// code that code page 932 gives a character; 0 for anything else (a lead byte without its
// trail byte, a code without a character, a user-defined character, the bytes 0x80, 0xA0 and
// 0xFD-0xFF).
size_t ShiftJisCharacterAt(std::string_view text, size_t at);

// Whether the two-byte code lead, trail stands for a character that is not user-defined.
bool CodePage932Has(unsigned char lead, unsigned char trail);

// Whether Shift-JIS writes character, a Unicode code point, as a code that reads back as the
// same character.
bool ShiftJisWrites(char32_t character);

} // namespace core
