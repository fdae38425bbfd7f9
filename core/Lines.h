#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace core {

// The bytes before the first LF, with every CR among them left out; the whole text when it
// holds no LF.
std::string FirstLine(std::string_view text);

// One line of a text: its bytes, without the line break, are text[begin, end); the next line
// starts at next. A line ends at CR LF, at a lone LF or at a lone CR; the last one needs no
// line break.
struct LineSpan {
    size_t begin;
    size_t end;
    size_t next;
};

// The line that starts at begin, which is before the end of text.
LineSpan LineAt(std::string_view text, size_t begin);

// Whether text holds a NUL byte (0x00).
bool HoldsNul(std::string_view text);

// Takes the pieces of a text, in order.
using TextSink = std::function<void(std::string_view)>;

// Gives text to sink with every line break written as CR LF, in as few pieces as it can: a text
// whose lines all end in CR LF goes as one piece.
void WriteWithCrLf(std::string_view text, const TextSink& sink);

} // namespace core
