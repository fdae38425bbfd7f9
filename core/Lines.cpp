#include "core/Lines.h"

#include <algorithm>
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
    const size_t end = static_cast<size_t>(
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(begin), text.end(), IsLineBreak) -
        text.begin());
    size_t next = end + 1;
    if (next < text.size() && text[end] == '\r' && text[next] == '\n') {
        ++next;
    }
    return {begin, end, std::min(next, text.size())};
}

void WriteWithCrLf(std::string_view text, const TextSink& sink) {
    // piece is where the bytes not yet given to sink start; a CR LF stays in the piece.
    size_t piece = 0;
    size_t position = 0;
    while (position < text.size()) {
        const LineSpan line = LineAt(text, position);
        position = line.next;
        if (line.end == text.size() || line.next - line.end == 2) {
            continue;
        }
        sink(text.substr(piece, line.end - piece));
        sink("\r\n");
        piece = line.next;
    }
    if (piece < text.size()) {
        sink(text.substr(piece));
    }
}

} // namespace core
