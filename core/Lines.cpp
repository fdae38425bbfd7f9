#include "core/Lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace core {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

std::string FirstLine(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    std::string result;
    result.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(result),
                 [](char c) { return c != '\r'; });
    return result;
}

LineSpan LineAt(std::string_view text, size_t begin) {
    size_t end = begin;
    while (end < text.size() && !IsLineBreak(text[end])) {
        ++end;
    }
    size_t next = end + 1;
    if (next < text.size() && text[end] == '\r' && text[next] == '\n') {
        ++next;
    }
    return {begin, end, std::min(next, text.size())};
}

namespace {

// The bytes of word that equal c, each marked by its top bit (0x80); no other bit is set.
uint64_t BytesEqualTo(uint64_t word, char c) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7F;
    const uint64_t zeroWhereEqual = word ^ (0x0101010101010101 * static_cast<unsigned char>(c));
    // A byte's top bit ends up set when any of its bits is, and only then; no carry leaves it.
    return ~(((zeroWhereEqual & low7) + low7) | zeroWhereEqual | low7);
}

// Whether the eight bytes of text at at hold no lone line break: every LF follows a CR (the
// byte before at included) and every CR precedes an LF (the byte after them included).
bool EightBytesAllCrLf(std::string_view text, size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    const uint64_t cr = BytesEqualTo(word, '\r');
    const uint64_t lf = BytesEqualTo(word, '\n');
    if ((cr | lf) == 0) {
        return true;
    }
    // In memory order, byte i of the word is bits 8i to 8i+7.
    const uint64_t crBefore = (cr << 8) | (at > 0 && text[at - 1] == '\r' ? 0x80 : 0);
    const bool lastCrEnds = (cr >> 63) == 0 || (at + 8 < text.size() && text[at + 8] == '\n');
    return lf == crBefore && lastCrEnds;
}

// Where the first lone CR or LF at or after from is, or the end of text. A LF at the start of
// text is lone, and so is a CR at its end.
size_t FirstLoneLineBreak(std::string_view text, size_t from) {
    static_assert(std::endian::native == std::endian::little);
    size_t at = from;
    // Most texts end their lines in CR LF throughout; they are checked eight bytes at a time.
    while (at + 8 <= text.size() && EightBytesAllCrLf(text, at)) {
        at += 8;
    }
    for (; at < text.size(); ++at) {
        const bool loneLf = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
        const bool loneCr = text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
        if (loneLf || loneCr) {
            return at;
        }
    }
    return text.size();
}

} // namespace

bool HoldsNul(std::string_view text) {
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (BytesEqualTo(word, '\0') != 0) {
            return true;
        }
    }
    return text.find('\0', at) != std::string_view::npos;
}

void WriteWithCrLf(std::string_view text, const TextSink& sink) {
    size_t piece = 0;
    for (;;) {
        const size_t lone = FirstLoneLineBreak(text, piece);
        if (lone == text.size()) {
            break;
        }
        sink(text.substr(piece, lone - piece));
        sink("\r\n");
        piece = lone + 1;
    }
    if (piece < text.size()) {
        sink(text.substr(piece));
    }
}

} // namespace core
