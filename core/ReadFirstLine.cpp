#include "core/ReadFirstLine.h"

#include <array>
#include <cstring>

#include "core/Lines.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/text/Encoding.h"

namespace core {

std::string ReadFirstLine(const std::wstring& path, platform::TLinkRule rule) {
    if (platform::ShiftJisFromWide(path).size() > MaxReadFirstLinePath) {
        throw platform::Error("File name too long (more than " +
                                  std::to_string(MaxReadFirstLinePath) + " bytes)",
                              platform::ErrorCause::Read);
    }
    const platform::FileHandle file = platform::OpenForReading(path, rule);
    std::string text;
    std::array<char, 4096> block;
    for (;;) {
        const size_t read = platform::ReadSome(file, block.data(), block.size());
        text.append(block.data(), read);
        if (read == 0 || std::memchr(block.data(), '\n', read) != nullptr) {
            return FirstLine(text);
        }
    }
}

} // namespace core
