#include <gtest/gtest.h>

#include <vector>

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

// The character a text cannot keep in Shift-JIS, counted in characters: a surrogate pair is one.
TEST(EncodingTest, FirstCharacterShiftJisCannotWrite) {
    struct Case {
        std::wstring text;
        size_t position;
        char32_t character;
    };
    const std::vector<Case> cases = {
        {L"C:\\caf\u00e9", 7, 0xE9},
        {L"\U0001F600\U00020BB7", 1, 0x1F600},
        {L"\u8868\U0001F600\U00020BB7", 2, 0x1F600},
        {L"\u30BD\u8868\U00020BB7x", 3, 0x20BB7},
        {L"ab\xDC00", 3, 0xDC00},
        {L"\u00a5", 1, 0xA5},
    };
    for (const Case& test : cases) {
        const std::optional<platform::TNotShiftJis> first = platform::FirstNotShiftJis(test.text);
        ASSERT_TRUE(first) << test.position;
        EXPECT_EQ(first->position, test.position);
        EXPECT_EQ(first->character, test.character) << test.position;
    }
    EXPECT_FALSE(platform::FirstNotShiftJis(L"C:\\\u30BD\u8868\u3000x"));
    EXPECT_FALSE(platform::FirstNotShiftJis(L""));
}

TEST(EncodingTest, Utf8BothWays) {
    const std::wstring text = L"\u8868 \u00e9 \U0001F600";
    EXPECT_EQ(platform::WideFromUtf8(platform::Utf8FromWide(text)), text);
    EXPECT_EQ(platform::WideFromUtf8("\xE8\xA1\xA8"), L"\u8868");
    EXPECT_EQ(platform::WideFromUtf8(""), L"");
}

TEST(EncodingTest, Utf8ForAnyCharacter) {
    EXPECT_EQ(platform::Utf8FromWide(L"表 é \U0001F600"), "\xE8\xA1\xA8 \xC3\xA9 \xF0\x9F\x98\x80");
}

} // namespace
