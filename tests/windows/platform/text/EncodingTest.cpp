#include <gtest/gtest.h>

#include "platform/text/Encoding.h"

namespace {

// A path converted for the program's Shift-JIS inside must name the same file, or nothing.
TEST(EncodingTest, ExactShiftJisOrNothing) {
    EXPECT_EQ(platform::ShiftJisFromWideExactly(L"C:\\ソ表\\a b"), "C:\\\x83\x5C\x95\x5C\\a b");
    EXPECT_EQ(platform::ShiftJisFromWideExactly(L""), "");
    // Hangul, and Latin letters that a best fit would turn into "e" or "a".
    for (const std::wstring text : {L"C:\\설치", L"C:\\caf\u00e9", L"\u00e0", L"\U0001F600"}) {
        EXPECT_FALSE(platform::ShiftJisFromWideExactly(text));
        EXPECT_NE(platform::ShiftJisFromWide(text), platform::ShiftJisFromWideExactly(text));
    }
}

TEST(EncodingTest, Utf8ForAnyCharacter) {
    EXPECT_EQ(platform::Utf8FromWide(L"表 é \U0001F600"), "\xE8\xA1\xA8 \xC3\xA9 \xF0\x9F\x98\x80");
}

} // namespace
