#pragma once

#include <string>

namespace package {

// The learning file's title: the Shift-JIS bytes the installer shows it from, and its text.
struct TTitle {
    std::string shiftJis;
    std::wstring text;
};

// The title as typed (--title). Fails with TRefusal when it is empty, holds a line break or a
// NUL, or a character that Shift-JIS cannot write (the first of them, by its position counted
// in characters from 1).
TTitle TitleFromCommandLine(const std::wstring& text);

// The title from the first line of the file at path (--title-file), read as the installer reads
// a marker: Shift-JIS, UTF-8 with or without a byte order mark, or UTF-16. Fails with TRefusal
// when the file cannot be read, and as TitleFromCommandLine does.
TTitle TitleFromFile(const std::wstring& path);

// The marker's bytes: the title in Shift-JIS and CR LF, or in UTF-8 after a byte order mark
// where the installer would take its Shift-JIS bytes for UTF-8, so that it reads back the same
// title.
std::string MarkerContent(const TTitle& title);

} // namespace package
