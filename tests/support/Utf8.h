#pragma once

#include <string>
#include <string_view>

namespace support {

// UTF-8 for a test's report, from a window's or a path's UTF-16 text.
std::string Utf8(std::wstring_view text);

} // namespace support
