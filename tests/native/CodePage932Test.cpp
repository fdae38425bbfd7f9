#include <gtest/gtest.h>

#include <string>

#include "core/CodePage932.h"
#include "tests/native/Conversion.h"

namespace {

// code in UTF-32 little-endian, as iconv writes it.
std::string Utf32(char32_t code) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(code >> shift & 0xFF);
    }
    return bytes;
}

bool UserDefined(unsigned lead) {
    return lead >= 0xF0 && lead <= 0xF9;
}

// glibc's CP932 is Microsoft's table: every two-byte code stands for a character where it
// does there, apart from the user-defined characters, which the program takes for no Shift-JIS.
TEST(CodePage932Test, HasEveryTwoByteCodeThatGlibcReads) {
    const tests::Conversion utf32FromCodePage932("UTF-32LE", "CP932");
    size_t characters = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<std::string> read = utf32FromCodePage932(code);
            // A single byte followed by another character is no two-byte code.
            const bool twoByte = read && read->size() == 4 && !UserDefined(lead);
            EXPECT_EQ(core::CodePage932Has(static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)),
                      twoByte)
                << std::hex << lead << " " << trail;
            EXPECT_EQ(core::ShiftJisCharacterAt(code, 0),
                      twoByte ? 2u : core::ShiftJisCharacterAt(code.substr(0, 1), 0))
                << std::hex << lead << " " << trail;
            characters += twoByte ? 1 : 0;
        }
    }
    EXPECT_EQ(characters, 9604u - 1880u);
}

TEST(CodePage932Test, TellsTheLengthOfEachCharacter) {
    EXPECT_EQ(core::ShiftJisCharacterAt("a", 0), 1u);
    EXPECT_EQ(core::ShiftJisCharacterAt("\xB1", 0), 1u);     // ｱ
    EXPECT_EQ(core::ShiftJisCharacterAt("\x83\x5C", 0), 2u); // ソ
    EXPECT_EQ(core::ShiftJisCharacterAt("x\x83\x5C", 1), 2u);
    for (const char* none : {"\x83", "\x80", "\xA0", "\xFD", "\xFE", "\xFF", "\xF0\x40", "\xF9\xFC",
                             "\x85\x40", "\x81\x7F", "\x81\x30"}) {
        EXPECT_EQ(core::ShiftJisCharacterAt(none, 0), 0u) << none;
    }
}

// Shift-JIS writes a character where glibc writes it in CP932 as a code that reads back as
// that character, not user-defined.
TEST(CodePage932Test, WritesWhatReadsBackAsTheSameCharacter) {
    const tests::Conversion codePage932FromUtf32("CP932", "UTF-32LE");
    const tests::Conversion utf32FromCodePage932("UTF-32LE", "CP932");
    size_t written = 0;
    for (char32_t character = 0; character < 0x10000; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        const std::optional<std::string> code = codePage932FromUtf32(Utf32(character));
        const bool expected =
            code && utf32FromCodePage932(*code) == Utf32(character) && character != 0x80 &&
            !(code->size() == 2 && UserDefined(static_cast<unsigned char>((*code)[0]))) &&
            !(character >= 0xF8F0 && character <= 0xF8F3);
        EXPECT_EQ(core::ShiftJisWrites(character), expected)
            << std::hex << static_cast<unsigned>(character);
        written += expected ? 1 : 0;
    }
    EXPECT_GT(written, 7000u);
    // é, ¥ (whose best fit is the backslash), 〜 (Shift-JIS's is U+FF5E), 😀 and 𠮷.
    for (const char32_t character : {0xE9, 0xA5, 0x301C, 0x1F600, 0x20BB7}) {
        EXPECT_FALSE(core::ShiftJisWrites(character))
            << std::hex << static_cast<unsigned>(character);
    }
    for (const char32_t character : {0x41, 0x5C, 0xFF71, 0x8AEE, 0x8AF7, 0xFF5E}) {
        EXPECT_TRUE(core::ShiftJisWrites(character))
            << std::hex << static_cast<unsigned>(character);
    }
}

} // namespace
