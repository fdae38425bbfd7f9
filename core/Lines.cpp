#include "core/Lines.h"

#include <algorithm>
#include <iterator>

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

// Whether the byte at at is a lone CR or LF. A LF at the start of text is lone, and so is a CR
// at its end.
bool IsLoneLineBreak(std::string_view text, size_t at) {
    const bool loneLf = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
    const bool loneCr = text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
    return loneLf || loneCr;
}

// Where the first lone CR or LF at or after from is, or the end of text.
size_t FirstLoneLineBreak(std::string_view text, size_t from) {
    // Most texts end their lines in CR LF throughout; they are checked a block at a time, and
    // the bytes of a block that may hold a lone break one by one, with the byte before it,
    // where a lone CR the block shows may be.
    const blocks::Scanner& scanner = blocks::FastestScanner();
    for (size_t at = from;; at += blocks::BlockSize) {
        at = scanner.notAllCrLf(text.data(), text.size(), at);
        const size_t end = std::min(at + blocks::BlockSize, text.size());
        for (size_t byte = at > from ? at - 1 : from; byte < end; ++byte) {
            if (IsLoneLineBreak(text, byte)) {
                return byte;
            }
        }
        if (end == text.size()) {
            return text.size();
        }
    }
}

} // namespace

bool HoldsNul(std::string_view text) {
    const size_t inBlocks = text.size() - text.size() % blocks::BlockSize;
    return blocks::FastestScanner().nulInBlocks(text.data(), text.size()) ||
           text.find('\0', inBlocks) != std::string_view::npos;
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
