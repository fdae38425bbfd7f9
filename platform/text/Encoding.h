#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text inside the program is Shift-JIS (code page 932); Windows takes UTF-16.
// These are the only conversions, and they always name code page 932.
inline constexpr unsigned ShiftJisCodePage = 932;

std::wstring WideFromShiftJis(std::string_view text);

// Characters that Shift-JIS cannot encode become "?".
std::string ShiftJisFromWide(std::wstring_view text);

// The same text in Shift-JIS, or nothing when it holds a character that Shift-JIS cannot
// encode exactly (no "?", no look-alike): for a path that must name the same file.
std::optional<std::string> ShiftJisFromWideExactly(std::wstring_view text);

// The first character of text that Shift-JIS cannot encode exactly: its position, counted in
// characters from 1 (a surrogate pair is one character), and its code point.
struct TNotShiftJis {
    size_t position;
    char32_t character;
};
std::optional<TNotShiftJis> FirstNotShiftJis(std::wstring_view text);

// Text in the code page codePage, named by the system (a console's, GetConsoleOutputCP):
// characters it cannot write become "?".
std::string TextInCodePage(unsigned codePage, std::wstring_view text);

// UTF-8 (code page 65001), for text that leaves the program for any reader.
std::string Utf8FromWide(std::wstring_view text);

// Text read as UTF-8, for text that came into the program from any writer; text must be valid
// UTF-8.
std::wstring WideFromUtf8(std::string_view text);

} // namespace platform
