#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "core/CodePage932.h"
#include "core/SavedLine.h"

namespace {

using core::TLineEncoding;
using namespace std::string_literals;

// 基本英単語 in Shift-JIS and in UTF-8, spelt out byte by byte.
const std::string ShiftJisTitle = "\x8A\xEE\x96\x7B\x89\x70\x92\x50\x8C\xEA 1000";
const std::string Utf8Title = "\xE5\x9F\xBA\xE6\x9C\xAC\xE8\x8B\xB1\xE5\x8D\x98\xE8\xAA\x9E 1000";
const std::string Utf8Mark = "\xEF\xBB\xBF";

// Every Shift-JIS lead byte followed by the trail byte 0x5C, the backslash (ソ is 83 5C, 表 95 5C).
std::string EveryBackslashTrail() {
    std::string text;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead <= 0x9F || lead >= 0xE0) {
            text += static_cast<char>(lead);
            text += '\x5C';
        }
    }
    return text;
}

// text as UTF-16 code units, little-endian or big-endian, each unit given as a number.
std::string Utf16(std::initializer_list<unsigned> units, bool bigEndian = false) {
    std::string bytes;
    for (const unsigned unit : units) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct SavedCase {
    const char* name;
    std::string file;
    TLineEncoding encoding;
    std::string line;
};

class SavedFirstLineTest : public testing::TestWithParam<SavedCase> {};

TEST_P(SavedFirstLineTest, TellsHowTheFirstLineWasSaved) {
    const core::TSavedLine line = core::SavedFirstLine(GetParam().file);
    EXPECT_EQ(line.encoding, GetParam().encoding);
    EXPECT_EQ(line.bytes, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SavedFirstLineTest,
    testing::Values(
        SavedCase{"ShiftJisJapanese", ShiftJisTitle + "\r\n1.0\r\n", TLineEncoding::ShiftJis,
                  ShiftJisTitle},
        SavedCase{"ShiftJisEveryBackslashTrail", EveryBackslashTrail() + "\r\n",
                  TLineEncoding::ShiftJis, EveryBackslashTrail()},
        // ｱｲｳ: half-width katakana are single bytes that UTF-8 does not begin with.
        SavedCase{"ShiftJisHalfWidthKatakana", "\xB1\xB2\xB3\n", TLineEncoding::ShiftJis,
                  "\xB1\xB2\xB3"},
        SavedCase{"Ascii", "Basic English 1000\r\n", TLineEncoding::ShiftJis, "Basic English 1000"},
        SavedCase{"Empty", "", TLineEncoding::ShiftJis, ""},
        SavedCase{"Utf8WithMark", Utf8Mark + Utf8Title + "\r\nnext\r\n", TLineEncoding::Utf8,
                  Utf8Title},
        SavedCase{"Utf8WithoutMark", Utf8Title + "\r\nnext\r\n", TLineEncoding::Utf8, Utf8Title},
        SavedCase{"Utf8LoneCrDropped", "\xC3\xA9t\r\xC3\xA9\n", TLineEncoding::Utf8,
                  "\xC3\xA9t\xC3\xA9"},
        SavedCase{"MarkAlone", Utf8Mark, TLineEncoding::Utf8, ""},
        SavedCase{"MarkThenLineBreak", Utf8Mark + "\r\nnext", TLineEncoding::Utf8, ""},
        SavedCase{"MarkThenAscii", Utf8Mark + "C:\\Data\r\n", TLineEncoding::Utf8, "C:\\Data"},
        // The file's own fault: the rest is read as Shift-JIS, as it would be without the mark.
        SavedCase{"MarkThenShiftJis", Utf8Mark + ShiftJisTitle + "\r\n", TLineEncoding::ShiftJis,
                  ShiftJisTitle},
        SavedCase{"MarkThenTruncatedUtf8", Utf8Mark + "ab\xE5\x9F", TLineEncoding::ShiftJis,
                  "ab\xE5\x9F"},
        // é and an emoji: the line is UTF-8 whatever Shift-JIS can write of it.
        SavedCase{"Utf8OutsideShiftJis", "Caf\xC3\xA9 \xF0\x9F\x98\x80\r\n", TLineEncoding::Utf8,
                  "Caf\xC3\xA9 \xF0\x9F\x98\x80"},
        // C3 A9 is é in UTF-8 and ﾃｩ in Shift-JIS: a multi-byte sequence makes it UTF-8.
        SavedCase{"ValidBothWays", "\xC3\xA9\r\n", TLineEncoding::Utf8, "\xC3\xA9"},
        // ﾏｽ (CF BD) is U+03FD in UTF-8; ﾏｽﾀ (CF BD C0) is no UTF-8.
        SavedCase{"HalfWidthPairValidBothWays", "\xCF\xBD\n", TLineEncoding::Utf8, "\xCF\xBD"},
        SavedCase{"HalfWidthKatakanaNoUtf8", "\xCF\xBD\xC0\n", TLineEncoding::ShiftJis,
                  "\xCF\xBD\xC0"},
        // Second-level kanji in Shift-JIS whose bytes are UTF-8 too. Each reading of 諷刺 (E6 85
        // 8E 68), 驟雨, 豺狼, 闊達, 鮨詰 and 莉子 is Japanese that Shift-JIS writes ("慎h", "酉J",
        // "淘T", "舒B", "齋l", "从q"): two characters either way, and Shift-JIS on the tie.
        SavedCase{"ShiftJisFuushi", "\xE6\x85\x8E\x68\r\n", TLineEncoding::ShiftJis,
                  "\xE6\x85\x8E\x68"},
        SavedCase{"ShiftJisShuuu", "\xE9\x85\x89\x4A\r\n", TLineEncoding::ShiftJis,
                  "\xE9\x85\x89\x4A"},
        SavedCase{"ShiftJisSairou", "\xE6\xB7\x98\x54\r\n", TLineEncoding::ShiftJis,
                  "\xE6\xB7\x98\x54"},
        SavedCase{"ShiftJisKattatsu", "\xE8\x88\x92\x42\r\n", TLineEncoding::ShiftJis,
                  "\xE8\x88\x92\x42"},
        SavedCase{"ShiftJisSushizume", "\xE9\xBD\x8B\x6C\r\n", TLineEncoding::ShiftJis,
                  "\xE9\xBD\x8B\x6C"},
        SavedCase{"ShiftJisRiko", "\xE4\xBB\x8E\x71\r\n", TLineEncoding::ShiftJis,
                  "\xE4\xBB\x8E\x71"},
        // UTF-8 reads 茗荷谷 as CJK Extension A and Hebrew, 爛熟 as an Arabic letter: no title's.
        SavedCase{"ShiftJisMyougadani", "\xE4\xAA\x89\xD7\x92\x4A\r\n", TLineEncoding::ShiftJis,
                  "\xE4\xAA\x89\xD7\x92\x4A"},
        SavedCase{"ShiftJisRanjukuThenNumber", "\xE0\xA3\x8F\x6E 2000\r\n", TLineEncoding::ShiftJis,
                  "\xE0\xA3\x8F\x6E 2000"},
        SavedCase{"ShiftJisRanjukuAfterLetters", "TOEIC \xE0\xA3\x8F\x6E\r\n",
                  TLineEncoding::ShiftJis, "TOEIC \xE0\xA3\x8F\x6E"},
        // 眈々 and 笊森 read in UTF-8 as a Greek letter and a box line Shift-JIS has not (U+1F01,
        // U+2550), each before a letter: a title may hold those, and the tie decides.
        SavedCase{"ShiftJisTantan", "\xE1\xBC\x81\x58\r\n", TLineEncoding::ShiftJis,
                  "\xE1\xBC\x81\x58"},
        SavedCase{"ShiftJisZarumori", "\xE2\x95\x90\x58\r\n", TLineEncoding::ShiftJis,
                  "\xE2\x95\x90\x58"},
        // UTF-8 whose bytes are Shift-JIS too: Café is "Cafﾃｩ", Über "ﾃ" and a kanji then "er";
        // half-width katakana make them UTF-8, refused by their code points.
        SavedCase{"Utf8Cafe", "Caf\xC3\xA9\r\n", TLineEncoding::Utf8, "Caf\xC3\xA9"},
        SavedCase{"Utf8Uber", "\xC3\x9C\x62\x65\x72\r\n", TLineEncoding::Utf8,
                  "\xC3\x9C\x62\x65\x72"},
        // 😀 and 𠮷 begin with a user-defined character's lead byte, 0xF0: no Shift-JIS.
        SavedCase{"Utf8Emoji", "\xF0\x9F\x98\x80\n", TLineEncoding::Utf8, "\xF0\x9F\x98\x80"},
        SavedCase{"Utf8Yoshi", "\xF0\xA0\xAE\xB7\n", TLineEncoding::Utf8, "\xF0\xA0\xAE\xB7"},
        // 歌EX in UTF-8 (E6 AD 8C 45 58) is Shift-JIS's two kanji and "X": what the tie gives up.
        SavedCase{"Utf8KanjiBeforeALetterGivenUp", "\xE6\xAD\x8C\x45\x58\n",
                  TLineEncoding::ShiftJis, "\xE6\xAD\x8C\x45\x58"},
        // 这时 in UTF-8, simplified Chinese that Shift-JIS lacks, is Shift-JIS's 霑呎慮 as well,
        // which holds no half-width katakana: the refusal of 这 is given up.
        SavedCase{"Utf8SimplifiedChineseGivenUp", "\xE8\xBF\x99\xE6\x97\xB6\n",
                  TLineEncoding::ShiftJis, "\xE8\xBF\x99\xE6\x97\xB6"},
        // 超TOEIC in UTF-8 (E8 B6 85 54 ...) would be Shift-JIS but for 85 54, a code without a
        // character.
        SavedCase{"Utf8WhereShiftJisHasNoCharacter", "\xE8\xB6\x85TOEIC\n", TLineEncoding::Utf8,
                  "\xE8\xB6\x85TOEIC"},
        // Forms that UTF-8 forbids: overlong, a surrogate, above U+10FFFF, a lone continuation
        // byte, a sequence cut short by the line's end.
        SavedCase{"Overlong", "\xC0\xAF\n", TLineEncoding::ShiftJis, "\xC0\xAF"},
        SavedCase{"OverlongThreeBytes", "\xE0\x9F\xBF\n", TLineEncoding::ShiftJis, "\xE0\x9F\xBF"},
        SavedCase{"Surrogate", "\xED\xA0\x80\n", TLineEncoding::ShiftJis, "\xED\xA0\x80"},
        SavedCase{"AboveUnicode", "\xF4\x90\x80\x80\n", TLineEncoding::ShiftJis,
                  "\xF4\x90\x80\x80"},
        SavedCase{"LoneContinuation", "a\x80\n", TLineEncoding::ShiftJis, "a\x80"},
        SavedCase{"CutByTheLineEnd", "\xE5\x9F\nx", TLineEncoding::ShiftJis, "\xE5\x9F"},
        // Only the first line counts: the next one's Shift-JIS does not make it Shift-JIS.
        SavedCase{"Utf8ThenShiftJisLine", Utf8Title + "\r\n" + ShiftJisTitle, TLineEncoding::Utf8,
                  Utf8Title},
        // 基本, CR LF, 上: little-endian and big-endian, with the mark.
        SavedCase{"Utf16LittleEndian", Utf16({0xFEFF, 0x57FA, 0x672C, 0x0D, 0x0A, 0x4E0A}),
                  TLineEncoding::Utf16, Utf16({0x57FA, 0x672C})},
        SavedCase{"Utf16BigEndian", Utf16({0xFEFF, 0x57FA, 0x672C, 0x0D, 0x0A, 0x4E0A}, true),
                  TLineEncoding::Utf16, Utf16({0x57FA, 0x672C})},
        // 上 is 0A 4E: its 0x0A byte ends nothing; a lone CR unit is dropped.
        SavedCase{"Utf16ByteLfInACharacter", Utf16({0xFEFF, 0x4E0A, 0x0D, 0x672C}),
                  TLineEncoding::Utf16, Utf16({0x4E0A, 0x672C})},
        SavedCase{"Utf16MarkAlone", Utf16({0xFEFF}), TLineEncoding::Utf16, ""},
        SavedCase{"Utf16LoneLastByte", Utf16({0xFEFF, 0x41}) + "\x42", TLineEncoding::Utf16,
                  Utf16({0x41})}),
    [](const auto& info) { return info.param.name; });

struct EndCase {
    const char* name;
    std::string start;
    size_t from;
    bool holdsEnd;
};

class HoldsFirstLineEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(HoldsFirstLineEndTest, FindsTheFirstLinesEndInWhatWasReadLast) {
    EXPECT_EQ(core::HoldsFirstLineEnd(GetParam().start, GetParam().from), GetParam().holdsEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, HoldsFirstLineEndTest,
    testing::Values(EndCase{"NoLf", "title\r", 0, false}, EndCase{"Lf", "title\r\nx", 0, true},
                    EndCase{"LfBeforeFrom", "a\nbc", 2, false},
                    EndCase{"Utf8", Utf8Mark + Utf8Title + "\n", 0, true},
                    EndCase{"Utf16WithoutLf", Utf16({0xFEFF, 0x4E0A, 0x0D}), 0, false},
                    EndCase{"Utf16Lf", Utf16({0xFEFF, 0x4E0A, 0x0A}), 0, true},
                    EndCase{"Utf16BigEndianLf", Utf16({0xFEFF, 0x0A}, true), 0, true},
                    // Read so far: the mark and half of a unit; the LF unit follows.
                    EndCase{"Utf16FromInsideAUnit", Utf16({0xFEFF, 0x0A}), 3, true},
                    EndCase{"Utf16LfBeforeFrom", Utf16({0xFEFF, 0x0A, 0x41}), 4, false}),
    [](const auto& info) { return info.param.name; });

TEST(SavedLineMessageTest, NamesTheFileTheCharacterAndItsPosition) {
    EXPECT_EQ(core::NotShiftJisMessage("C:\\p\\DBF_TT.txt", 4, 0xE9),
              "The character U+00E9 at position 4 of the first line of C:\\p\\DBF_TT.txt cannot "
              "be written in Shift-JIS");
    EXPECT_EQ(core::NotShiftJisMessage("x", 12, 0x1F600),
              "The character U+1F600 at position 12 of the first line of x cannot be written in "
              "Shift-JIS");
    EXPECT_EQ(core::NotShiftJisMessage("x", 1, 0x5C).substr(0, 20), "The character U+005C");
    EXPECT_EQ(core::SavedAsUtf16Message("C:\\Program Files\\Orvandale\\UserDirectory.txt"),
              "C:\\Program Files\\Orvandale\\UserDirectory.txt is saved as UTF-16; save it as "
              "ANSI or UTF-8");
}

// character in UTF-8.
std::string Utf8(char32_t character) {
    if (character < 0x800) {
        return {static_cast<char>(0xC0 | character >> 6),
                static_cast<char>(0x80 | (character & 0x3F))};
    }
    return {static_cast<char>(0xE0 | character >> 12),
            static_cast<char>(0x80 | (character >> 6 & 0x3F)),
            static_cast<char>(0x80 | (character & 0x3F))};
}

struct ScriptCase {
    const char* name;
    char32_t first;
    char32_t last;
    size_t shortest;
    size_t longest;
    // Of 20,000 titles, at most this many may be read as Shift-JIS.
    size_t readAsShiftJis;
};

class SavedLineOtherScriptTest : public testing::TestWithParam<ScriptCase> {};

// A UTF-8 title in a script that Shift-JIS lacks is refused by its code point, unless its bytes
// are Shift-JIS too without a half-width katakana: then it is read as that Shift-JIS. Titles of
// random characters that Shift-JIS cannot write, from a fixed seed.
TEST_P(SavedLineOtherScriptTest, IsMostlyReadAsUtf8) {
    const ScriptCase& script = GetParam();
    std::mt19937 random(37);
    constexpr size_t titles = 20000;
    size_t readAsShiftJis = 0;
    for (size_t made = 0; made < titles; ++made) {
        std::string title;
        const size_t length = script.shortest + random() % (script.longest - script.shortest + 1);
        for (size_t count = 0; count < length;) {
            const char32_t character = script.first + random() % (script.last - script.first + 1);
            if (!core::ShiftJisWrites(character)) {
                title += Utf8(character);
                ++count;
            }
        }
        readAsShiftJis +=
            core::SavedFirstLine(title).encoding == core::TLineEncoding::ShiftJis ? 1 : 0;
    }
    std::cout << titles << " titles in " << script.name << ": " << readAsShiftJis
              << " read as Shift-JIS\n";
    EXPECT_LE(readAsShiftJis, script.readAsShiftJis);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SavedLineOtherScriptTest,
    testing::Values(ScriptCase{"SimplifiedChinese", 0x4E00, 0x9FA5, 2, 4, 2000},
                    ScriptCase{"Hangul", 0xAC00, 0xD7A3, 2, 4, 400},
                    ScriptCase{"Thai", 0x0E01, 0x0E2E, 3, 6, 0},
                    ScriptCase{"CyrillicBeyondRussian", 0x0452, 0x04FF, 3, 8, 0}),
    [](const auto& info) { return info.param.name; });

} // namespace
