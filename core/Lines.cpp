#include "core/Lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>

#include "core/LineBlocks.h"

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

// Where the first lone CR or LF at or after from is, or the end of text. A LF at the start of
// text is lone, and so is a CR at its end.
size_t FirstLoneLineBreak(std::string_view text, size_t from) {
    // Most texts end their lines in CR LF throughout; they are checked a block at a time.
    size_t at = blocks::FastestScanner().notAllCrLf(text.data(), text.size(), from);
    for (; at < text.size(); ++at) {
        const bool loneLf = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
        const bool loneCr = text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
        if (loneLf || loneCr) {
            return at;
        }
    }
    return text.size();
}

// The first line of 2 or 3 bytes that starts in text[from, until) and matches, or nothing.
// Lines that start before from are not looked at.
std::optional<size_t> MatchingShortLineIn(std::string_view text, size_t from, size_t until,
                                          ShortLineMatch matches) {
    size_t begin = from;
    // The rest of a line that started before from.
    while (begin > 0 && begin < until && !IsLineBreak(text[begin - 1])) {
        ++begin;
    }
    while (begin < until) {
        if (IsLineBreak(text[begin])) {
            ++begin;
            continue;
        }
        const size_t end = LineAt(text, begin).end;
        if (end - begin >= 2 && end - begin <= 3 && matches(text.substr(begin, end - begin))) {
            return begin;
        }
        begin = end;
    }
    return std::nullopt;
}

} // namespace

bool HoldsNul(std::string_view text) {
    const size_t inBlocks = text.size() - text.size() % blocks::BlockSize;
    return blocks::FastestScanner().nulInBlocks(text.data(), text.size()) ||
           text.find('\0', inBlocks) != std::string_view::npos;
}

size_t FindShortLine(std::string_view text, size_t from, ShortLineMatch matches) {
    const blocks::Scanner& scanner = blocks::FastestScanner();
    size_t at = from;
    for (;;) {
        uint32_t starts = 0;
        at = scanner.shortLines(text.data(), text.size(), at, starts);
        if (starts == 0) {
            break;
        }
        // Each start is followed by a whole block, so both of a line's bytes and its break
        // after them are in text.
        for (; starts != 0; starts &= starts - 1) {
            const size_t begin = at + static_cast<size_t>(std::countr_zero(starts));
            const size_t length = IsLineBreak(text[begin + 2]) ? 2 : 3;
            if (matches(text.substr(begin, length))) {
                return begin;
            }
        }
        at += blocks::BlockSize;
    }
    return MatchingShortLineIn(text, at, text.size(), matches).value_or(text.size());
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
