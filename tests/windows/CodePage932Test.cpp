#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/CodePage932.h"
#include "platform/text/Encoding.h"

namespace {

bool UserDefined(unsigned lead) {
    return lead >= 0xF0 && lead <= 0xF9;
}

// core's table of code page 932 has every two-byte code that Windows' own reads as one
// character, apart from the user-defined characters, which the program takes for no Shift-JIS.
TEST(CodePage932WindowsTest, HasEveryTwoByteCodeThatWindowsReads) {
    size_t characters = 0;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const char code[] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t read[4] = {};
            const int length = MultiByteToWideChar(platform::ShiftJisCodePage, MB_ERR_INVALID_CHARS,
                                                   code, 2, read, 4);
            const bool twoByte = length == 1 && !UserDefined(lead);
            EXPECT_EQ(core::CodePage932Has(static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)),
                      twoByte)
                << std::hex << lead << " " << trail;
            characters += twoByte ? 1 : 0;
        }
    }
    EXPECT_EQ(characters, 9604u - 1880u);
}

// Shift-JIS writes what Windows writes in code page 932 and reads back as the same character,
// but for the user-defined characters and the private ones Windows gives 0x80, 0xA0 and
// 0xFD-0xFF.
TEST(CodePage932WindowsTest, WritesWhatWindowsReadsBackAsTheSameCharacter) {
    for (char32_t character = 0; character < 0x10000; ++character) {
        if (character >= 0xD800 && character <= 0xDFFF) {
            continue;
        }
        const std::wstring text(1, static_cast<wchar_t>(character));
        const bool expected = !platform::FirstNotShiftJis(text) && character != 0x80 &&
                              !(character >= 0xE000 && character <= 0xF8FF);
        EXPECT_EQ(core::ShiftJisWrites(character), expected)
            << std::hex << static_cast<unsigned>(character);
    }
}

} // namespace
