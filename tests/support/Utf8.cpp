#include "tests/support/Utf8.h"

#include "platform/text/Encoding.h"

namespace support {

std::string Utf8(std::wstring_view text) {
    return platform::Utf8FromWide(text);
}

} // namespace support
