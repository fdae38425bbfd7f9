#include "platform/process/VersionInfo.h"

#include <cstdint>

namespace platform {

namespace {

// The block starts with its length, the length of its value and its type, 16 bits each, then
// its key in UTF-16 with a terminating zero; the value follows at the next multiple of 4.
constexpr std::u16string_view VersionInfoKey = u"VS_VERSION_INFO";
constexpr size_t KeyOffset = 6;
constexpr size_t ValueOffset = (KeyOffset + 2 * (VersionInfoKey.size() + 1) + 3) / 4 * 4;

// The fixed part: its signature, the structure's version, then the file version's high and
// low 32 bits; 13 values of 32 bits in all.
constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr size_t FixedInfoSize = 13 * 4;

std::uint32_t Read16(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(std::string_view bytes, size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

bool HasKey(std::string_view bytes) {
    for (size_t i = 0; i <= VersionInfoKey.size(); ++i) {
        const char16_t expected = i < VersionInfoKey.size() ? VersionInfoKey[i] : u'\0';
        if (Read16(bytes, KeyOffset + 2 * i) != expected) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> FileVersionIn(std::string_view versionResource) {
    if (versionResource.size() < ValueOffset + FixedInfoSize || !HasKey(versionResource) ||
        Read16(versionResource, 2) < FixedInfoSize ||
        Read32(versionResource, ValueOffset) != FixedInfoSignature) {
        return std::nullopt;
    }
    const std::uint32_t high = Read32(versionResource, ValueOffset + 8);
    const std::uint32_t low = Read32(versionResource, ValueOffset + 12);
    return std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
           std::to_string(low >> 16) + "." + std::to_string(low & 0xFFFF);
}

} // namespace platform
