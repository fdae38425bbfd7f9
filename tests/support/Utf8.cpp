#include "tests/support/Utf8.h"

#include "platform/text/Encoding.h"

namespace support {

std::string Utf8(std::wstring_view text) {
    return platform::Utf8FromWide(text);
}

std::string Utf8File(std::wstring_view text) {
    return "\xEF\xBB\xBF" + Utf8(text);
}

std::string Utf16File(std::wstring_view text, bool bigEndian) {
    std::string bytes;
    for (const wchar_t unit : L"\uFEFF" + std::wstring(text)) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

} // namespace support
