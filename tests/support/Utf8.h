#pragma once

#include <string>
#include <string_view>

namespace support {

// UTF-8 for a test's report, from a window's or a path's UTF-16 text.
std::string Utf8(std::wstring_view text);

// The bytes of a text file that Notepad saves as UTF-8 with a byte order mark.
std::string Utf8File(std::wstring_view text);

// The bytes of a text file that Notepad saves as UTF-16, with its byte order mark:
// little-endian ("Unicode", "UTF-16 LE") or big-endian.
std::string Utf16File(std::wstring_view text, bool bigEndian = false);

} // namespace support
