#include "platform/controls/LabelLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widths as a proportional font gives them: Latin letters and digits 5 pixels, a space 3, any
// other character (kana, kanji, brackets) 10.
int WidthOf(std::wstring_view text) {
    int width = 0;
    for (const wchar_t unit : text) {
        if (unit == L' ') {
            width += 3;
        } else if (unit < 0x80) {
            width += 5;
        } else if (unit < 0xDC00 || unit > 0xDFFF) {
            width += 10; // the second half of a surrogate pair adds nothing
        }
    }
    return width;
}

const std::wstring Ending = L" 】 をインストールします";

struct LineCase {
    const char* name;
    std::wstring text;
    int width;
    std::vector<std::wstring> lines;
};

const std::vector<LineCase> LineCases = {
    {"a text that fits is one line, even to the last pixel",
     L"【 日本語 】",
     56,
     {L"【 日本語 】"}},
    {"the empty text is one empty line", L"", 10, {L""}},
    {"broken as late as the first line has room for",
     L"あいうえおかきくけこ",
     60,
     {L"あいうえおか", L"きくけこ"}},
    {"the spaces at the break are left out", L"あいう  えおか", 33, {L"あいう", L"えおか"}},
    {"the ending stays whole on the second line",
     L"【 あいうえおかき" + Ending,
     130,
     {L"【 あいうえおかき", L"】 をインストールします"}},
    {"an ending wider than a line is broken like any text",
     L"【 あ" + Ending,
     90,
     {L"【 あ 】 をインスト", L"ールします"}},
    {"a Latin word goes whole to the second line", L"あい TOEIC", 35, {L"あい", L"TOEIC"}},
    {"digits stay together as well", L"あい 3000語", 40, {L"あい", L"3000語"}},
    {"a word that starts the line is broken where it must",
     L"ABCDEFGHIJ",
     30,
     {L"ABCDEF", L"GHIJ"}},
    {"a word wider than a line is broken where the line ends",
     L"あ ABCDEFGHIJKLMNOP",
     40,
     {L"あ ABCDE", L"FGHIJK…"}},
    {"a second line still too wide ends in an ellipsis that fits",
     L"あいうえおかきくけこさしすせそ",
     50,
     {L"あいうえお", L"かきくけ…"}},
    {"a surrogate pair is one character, never split",
     L"あいう\xD842\xDFB7えお",
     35,
     {L"あいう", L"\xD842\xDFB7えお"}},
    {"a first line too narrow for one character still takes one", L"あい", 5, {L"あ", L"…"}},
};

TEST(LabelLines, BreaksAsAUserExpects) {
    for (const LineCase& c : LineCases) {
        EXPECT_EQ(platform::LabelLines(c.text, c.width, Ending, WidthOf), c.lines) << c.name;
    }
}

TEST(LabelLines, EveryLineFitsAndNoCharacterIsLostBeforeAnEllipsis) {
    const std::wstring title = L"TOEIC 頻出英単語 3000 上級編 ～ビジネスと日常会話～ 改訂版";
    const std::wstring prompt = L"【 " + title + Ending;
    for (int width = 80; width <= 400; width += 7) {
        const std::vector<std::wstring> lines =
            platform::LabelLines(prompt, width, Ending, WidthOf);
        ASSERT_EQ(lines.size(), 2u) << width;
        for (const std::wstring& line : lines) {
            EXPECT_LE(WidthOf(line), width) << width;
        }
        std::wstring joined = lines[0] + lines[1];
        if (joined.back() == L'\u2026') {
            joined.pop_back();
            EXPECT_TRUE(prompt.starts_with(lines[0])) << width;
        } else {
            std::wstring withoutSpaces;
            for (const wchar_t unit : prompt) {
                if (unit != L' ') {
                    withoutSpaces += unit;
                }
            }
            std::erase(joined, L' ');
            EXPECT_EQ(joined, withoutSpaces) << width;
        }
    }
}

} // namespace
