#include <gtest/gtest.h>

#include "core/Lines.h"
#include "tests/reference/PlainList.h"

namespace {

using core::FirstLine;
using Lines = std::vector<std::string>;

// The lines that LineAt finds, one after the other from the start.
Lines SplitWithLineAt(std::string_view text) {
    Lines lines;
    for (size_t begin = 0; begin < text.size();) {
        const core::LineSpan line = core::LineAt(text, begin);
        lines.emplace_back(text.substr(line.begin, line.end - line.begin));
        begin = line.next;
    }
    return lines;
}

// What WriteWithCrLf gives, and in how many pieces.
std::pair<std::string, size_t> WrittenWithCrLf(std::string_view text) {
    std::string written;
    size_t pieces = 0;
    core::WriteWithCrLf(text, [&](std::string_view piece) {
        written += piece;
        ++pieces;
    });
    return {written, pieces};
}

struct FirstLineCase {
    const char* name;
    std::string text;
    std::string line;
};

class FirstLineTest : public testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLineTest, TakesTheBytesBeforeTheFirstLineFeedWithoutCarriageReturns) {
    EXPECT_EQ(FirstLine(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstLineTest,
    testing::Values(FirstLineCase{"CrLf", "title\r\nsecond\r\n", "title"},
                    FirstLineCase{"Lf", "title\nsecond\n", "title"},
                    FirstLineCase{"LoneCrJoinsTheLine", "ti\rtle\r\nsecond", "title"},
                    FirstLineCase{"NoLineBreak", "whole title", "whole title"},
                    FirstLineCase{"Empty", "", ""},
                    FirstLineCase{"EmptyFirstLine", "\r\nsecond", ""},
                    FirstLineCase{"CtrlZIsAnOrdinaryByte", "\x1Az\x1Az\r\n", "\x1Az\x1Az"},
                    // ソ and 表 end in 0x5C; 0x0A and 0x0D are never trail bytes.
                    FirstLineCase{"ShiftJisPassesUnchanged", "\x83\x5C\x95\x5C \x81\x79\r\nx",
                                  "\x83\x5C\x95\x5C \x81\x79"}),
    [](const auto& info) { return info.param.name; });

struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, EndsLinesAtCrLfLfAndCr) {
    EXPECT_EQ(SplitWithLineAt(GetParam().text), GetParam().lines);
    EXPECT_EQ(plain::SplitLines(GetParam().text), GetParam().lines);
}

TEST_P(SplitLinesTest, WritesEveryLineBreakAsCrLf) {
    std::string expected = plain::JoinLinesCrLf(GetParam().lines);
    const std::string& text = GetParam().text;
    // The last line's missing break is the list's to add, not WriteWithCrLf's.
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') {
        expected.resize(expected.size() - 2);
    }
    EXPECT_EQ(WrittenWithCrLf(text).first, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SplitLinesTest,
    testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"NoTerminator", "a\r\nb", {"a", "b"}},
        SplitCase{"TerminatorAtEndAddsNoLine", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"Lf", "a\nb\n", {"a", "b"}}, SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
        SplitCase{"Mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        SplitCase{"EmptyLinesKept", "\r\n\r\na\n\nb\r\r", {"", "", "a", "", "b", ""}},
        SplitCase{"LfThenCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        SplitCase{"OnlyABreak", "\r\n", {""}},
        SplitCase{"BytesKept", "\x83\x5C \t\x1A  \r\n\x95\x5C", {"\x83\x5C \t\x1A  ", "\x95\x5C"}}),
    [](const auto& info) { return info.param.name; });

TEST(JoinLinesCrLfTest, EndsEveryLineWithCrLf) {
    EXPECT_EQ(plain::JoinLinesCrLf({}), "");
    EXPECT_EQ(plain::JoinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(plain::JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(JoinLinesCrLfTest, RestoresACrLfTextByteForByte) {
    const std::string text = "\x83\x5C\x95\x5C\r\n\r\n  spaced \t\r\n\x1A\r\nlast\r\n";
    EXPECT_EQ(plain::JoinLinesCrLf(plain::SplitLines(text)), text);
}

TEST(WriteWithCrLfTest, CopiesACrLfTextInOnePiece) {
    const std::string text = "\x83\x5C\x95\x5C\r\n\r\n  spaced \t\r\n\x1A\r\nlast\r\n";
    EXPECT_EQ(WrittenWithCrLf(text), std::pair(text, size_t{1}));
    // A lone break splits the text where it is, and only there.
    EXPECT_EQ(WrittenWithCrLf("a\r\nb\r\nc\nd\r\ne\r\n"),
              std::pair(std::string("a\r\nb\r\nc\r\nd\r\ne\r\n"), size_t{3}));
    EXPECT_EQ(WrittenWithCrLf(""), std::pair(std::string(), size_t{0}));
}

// The text is looked at eight bytes at a time; a line break is seen wherever it falls.
TEST(WriteWithCrLfTest, SeesEveryLineBreakWhereverItFalls) {
    const std::string rest = "yyyyyyyyyyy\r\nzz";
    for (size_t at = 0; at < 20; ++at) {
        const std::string before(at, 'x');
        const std::string crLf = before + "\r\n" + rest;
        EXPECT_EQ(WrittenWithCrLf(crLf), std::pair(crLf, size_t{1})) << at;
        EXPECT_EQ(WrittenWithCrLf(before + "\n" + rest).first, crLf) << at;
        EXPECT_EQ(WrittenWithCrLf(before + "\r" + rest).first, crLf) << at;
        EXPECT_EQ(WrittenWithCrLf(before + "\n\r" + rest).first, before + "\r\n\r\n" + rest) << at;
        EXPECT_EQ(WrittenWithCrLf(before + "\r\r\n" + rest).first,
                  before + "\r\n" + crLf.substr(at))
            << at;
        EXPECT_EQ(WrittenWithCrLf(before + "\r").first, before + "\r\n") << at;
    }
}

TEST(HoldsNulTest, FindsANulByteAnywhere) {
    EXPECT_FALSE(core::HoldsNul(""));
    EXPECT_FALSE(core::HoldsNul("\x80\x81\xFF\x01 no NUL in these bytes, nor after them\r\n"));
    // At every place in and around the eight-byte steps, in a text longer than several of them.
    for (size_t at = 0; at < 40; ++at) {
        std::string text(37, '\x80');
        if (at < text.size()) {
            text[at] = '\0';
        }
        EXPECT_EQ(core::HoldsNul(text), at < text.size()) << at;
    }
}

} // namespace
