#include "core/CodePage932.h"

#include <algorithm>
#include <bitset>

#include "core/CodePage932Table.h"

namespace core {

namespace {

constexpr char16_t NoCharacter = u'\uFFFD';

// Where the character of trail stands in its lead byte's row, if trail is a trail byte.
std::optional<size_t> TrailIndex(unsigned char trail) {
    if (trail >= 0x40 && trail <= 0x7E) {
        return trail - 0x40;
    }
    if (trail >= 0x80 && trail <= 0xFC) {
        return trail - 0x41;
    }
    return std::nullopt;
}

// Every character of the BMP that a two-byte code stands for.
std::bitset<0x10000> TwoByteCharacters() {
    std::bitset<0x10000> characters;
    for (const TCodePage932Row& row : CodePage932Rows) {
        for (const char16_t character : row.characters) {
            characters.set(character);
        }
    }
    characters.reset(NoCharacter);
    return characters;
}

} // namespace

std::optional<char16_t> CodePage932Character(unsigned char lead, unsigned char trail) {
    const auto row = std::ranges::lower_bound(CodePage932Rows, lead, {}, &TCodePage932Row::lead);
    const std::optional<size_t> index = TrailIndex(trail);
    if (row == CodePage932Rows.end() || row->lead != lead || !index ||
        row->characters[*index] == NoCharacter) {
        return std::nullopt;
    }
    return row->characters[*index];
}

size_t ShiftJisCharacterAt(std::string_view text, size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80 || (first >= 0xA1 && first <= 0xDF)) {
        return 1;
    }
    if (at + 1 < text.size() &&
        CodePage932Character(first, static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 0;
}

bool ShiftJisWrites(char32_t character) {
    // ASCII and the half-width katakana, which single bytes write.
    if (character < 0x80 || (character >= 0xFF61 && character <= 0xFF9F)) {
        return true;
    }
    static const std::bitset<0x10000> twoByte = TwoByteCharacters();
    return character < twoByte.size() && twoByte.test(character);
}

} // namespace core
