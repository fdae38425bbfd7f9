#include "core/ReadFirstLine.h"

#include <array>
#include <optional>

#include "core/InstallerError.h"
#include "core/SavedLine.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/text/Encoding.h"

namespace core {

namespace {

// The start of the file, up to the end of its first line or to the file's end.
std::string ReadFirstLineBytes(const platform::FileHandle& file) {
    std::string text;
    std::array<char, 4096> block;
    for (;;) {
        const size_t from = text.size();
        const size_t read = platform::ReadSome(file, block.data(), block.size());
        text.append(block.data(), read);
        if (read == 0 || HoldsFirstLineEnd(text, from)) {
            return text;
        }
    }
}

// UTF-16 little-endian code units as the system takes them.
std::wstring WideFromUtf16(std::string_view units) {
    std::wstring wide(units.size() / 2, L'\0');
    for (size_t at = 0; at < wide.size(); ++at) {
        wide[at] = static_cast<wchar_t>(static_cast<unsigned char>(units[2 * at]) |
                                        static_cast<unsigned char>(units[2 * at + 1]) << 8);
    }
    return wide;
}

TInstallerError Unreadable(const std::string& message) {
    return TInstallerError(message, platform::ErrorCause::Read, TFailure::UnreadableText);
}

// The line in Shift-JIS, or the refusal of a character that Shift-JIS cannot write: never a
// "?" or a look-alike in its place.
std::string ShiftJisOf(const TSavedLine& line, const std::string& path, TUtf16 utf16) {
    if (line.encoding == TLineEncoding::ShiftJis) {
        return line.bytes;
    }
    if (line.encoding == TLineEncoding::Utf16 && utf16 == TUtf16::Refuse) {
        throw Unreadable(SavedAsUtf16Message(path));
    }
    const std::wstring wide = WideFromSavedLine(line);
    if (const std::optional<platform::TNotShiftJis> first = platform::FirstNotShiftJis(wide)) {
        throw Unreadable(NotShiftJisMessage(path, first->position, first->character));
    }
    return platform::ShiftJisFromWide(wide);
}

} // namespace

std::wstring WideFromSavedLine(const TSavedLine& line) {
    switch (line.encoding) {
    case TLineEncoding::Utf8:
        return platform::WideFromUtf8(line.bytes);
    case TLineEncoding::Utf16:
        return WideFromUtf16(line.bytes);
    case TLineEncoding::ShiftJis:
        break;
    }
    return platform::WideFromShiftJis(line.bytes);
}

std::string ReadFirstLine(const std::wstring& path, platform::TLinkRule rule, TUtf16 utf16) {
    const std::string shiftJisPath = platform::ShiftJisFromWide(path);
    if (shiftJisPath.size() > MaxReadFirstLinePath) {
        throw platform::Error("File name too long (more than " +
                                  std::to_string(MaxReadFirstLinePath) + " bytes)",
                              platform::ErrorCause::Read);
    }
    const platform::FileHandle file = platform::OpenForReading(path, rule);
    return ShiftJisOf(SavedFirstLine(ReadFirstLineBytes(file)), shiftJisPath, utf16);
}

} // namespace core
