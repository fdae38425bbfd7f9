#include <gtest/gtest.h>

#include <cstdint>

#include "platform/process/VersionInfo.h"

namespace {

void Put16(std::string& bytes, std::uint32_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& bytes, std::uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

// A version resource as the resource compiler lays it out: length, value length, type, the
// key, padding to 4 bytes, then the fixed part (13 values of 32 bits).
std::string VersionResource(std::uint32_t high, std::uint32_t low,
                            std::u16string_view key = u"VS_VERSION_INFO",
                            std::uint32_t signature = 0xFEEF04BD) {
    std::string bytes;
    Put16(bytes, 0);  // the whole block's length, not read
    Put16(bytes, 52); // the fixed part's length
    Put16(bytes, 0);  // binary
    for (const char16_t c : key) {
        Put16(bytes, c);
    }
    Put16(bytes, 0);
    while (bytes.size() % 4 != 0) {
        bytes += '\0';
    }
    for (const std::uint32_t value : {signature, 0x10000u, high, low, high, low}) {
        Put32(bytes, value);
    }
    bytes.append(7 * 4, '\0');
    return bytes;
}

TEST(VersionInfoTest, FileVersionFromTheFixedPart) {
    EXPECT_EQ(platform::FileVersionIn(VersionResource(0x00010002, 0x00030004)), "1.2.3.4");
    EXPECT_EQ(platform::FileVersionIn(VersionResource(0xFFFF0000, 0x0000FFFF)), "65535.0.0.65535");
    EXPECT_EQ(platform::FileVersionIn(VersionResource(0x00010000, 0) + "more blocks"), "1.0.0.0");
}

TEST(VersionInfoTest, BytesThatAreNoVersionResourceGiveNothing) {
    const std::string good = VersionResource(0x00010000, 0);
    const std::vector<std::string> cases = {
        "",
        good.substr(0, good.size() - 1),
        VersionResource(0x00010000, 0, u"VS_VERSION_INFX"),
        VersionResource(0x00010000, 0, u"VS_VERSION_INF"),
        VersionResource(0x00010000, 0, u"VS_VERSION_INFO", 0xFEEF04BC),
        std::string(good).replace(2, 2, std::string("\0\0", 2)),
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(platform::FileVersionIn(bytes)) << bytes.size();
    }
}

} // namespace
