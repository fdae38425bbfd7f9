#include "core/CodePage932.h"

#include <algorithm>
#include <optional>

#include "core/CodePage932Table.h"

namespace core {

namespace {

// Where the code of trail stands in its lead byte's codes, if trail is a trail byte.
std::optional<size_t> TrailIndex(unsigned char trail) {
    if (trail >= 0x40 && trail <= 0x7E) {
        return trail - 0x40;
    }
    if (trail >= 0x80 && trail <= 0xFC) {
        return trail - 0x41;
    }
    return std::nullopt;
}

template <size_t Words> bool Bit(const std::array<uint32_t, Words>& words, size_t index) {
    return (words[index / 32] >> index % 32 & 1) != 0;
}

} // namespace

bool CodePage932Has(unsigned char lead, unsigned char trail) {
    const std::optional<size_t> index = TrailIndex(trail);
    if (!index) {
        return false;
    }
    if (std::ranges::binary_search(CodePage932FullLeads, lead)) {
        return true;
    }
    const auto row = std::ranges::lower_bound(CodePage932Codes, lead, {}, &TCodePage932Codes::lead);
    return row != CodePage932Codes.end() && row->lead == lead && Bit(row->codes, *index);
}

size_t ShiftJisCharacterAt(std::string_view text, size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80 || (first >= 0xA1 && first <= 0xDF)) {
        return 1;
    }
    if (at + 1 < text.size() && CodePage932Has(first, static_cast<unsigned char>(text[at + 1]))) {
        return 2;
    }
    return 0;
}

bool ShiftJisWrites(char32_t character) {
    // ASCII and the half-width katakana, which single bytes write.
    if (character < 0x80 || (character >= 0xFF61 && character <= 0xFF9F)) {
        return true;
    }
    const char32_t first = character & ~char32_t{0xFF};
    const auto page =
        std::ranges::lower_bound(CodePage932Pages, first, {}, &TCodePage932Page::first);
    return page != CodePage932Pages.end() && page->first == first &&
           Bit(page->written, character & 0xFF);
}

} // namespace core
