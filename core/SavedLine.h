#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// How the first line of a marker or of UserDirectory.txt was saved. Publishers' tools and
// Orvandale write Shift-JIS; Notepad on today's Windows writes UTF-8, and UTF-16 when asked for
// "Unicode".
enum class TLineEncoding { ShiftJis, Utf8, Utf16 };

// The first line of a text file as it was saved, before it becomes the program's Shift-JIS.
struct TSavedLine {
    TLineEncoding encoding;
    // The line's bytes without its byte order mark, its line break and every CR: Shift-JIS or
    // UTF-8 as they are, UTF-16 as little-endian code units (a lone last byte left out).
    std::string bytes;
};

// Whether start, the first bytes of a file, holds the end of its first line: a LF byte, or in a
// file that starts with a UTF-16 byte order mark a LF code unit. Looks only from the byte at from
// on (the bytes read last; from may be inside a code unit).
bool HoldsFirstLineEnd(std::string_view start, size_t from = 0);

// The first line of text, the start of a file up to its first line's end at least, and how it
// was saved.
TSavedLine SavedFirstLine(std::string_view text);

// Whether a line of Shift-JIS bytes without a line break, saved as it is, is read back as
// Shift-JIS: where it is not (ﾏｽ), a file that is to carry it writes it in UTF-8 after a byte
// order mark.
bool ReadBackAsShiftJis(std::string_view line);

// Why the first line of the file at path is refused (path in Shift-JIS):
// "<path> is saved as UTF-16; save it as ANSI or UTF-8".
std::string SavedAsUtf16Message(std::string_view path);
// "The character U+00E9 at position 4 of the first line of <path> cannot be written in
// Shift-JIS", the position counted in characters from 1.
std::string NotShiftJisMessage(std::string_view path, size_t position, char32_t character);

} // namespace core
