#include <gtest/gtest.h>

#include "core/Lines.h"

namespace {

using core::FirstLine;
using core::JoinLinesCrLf;
using core::SplitLines;
using Lines = std::vector<std::string>;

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
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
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
    EXPECT_EQ(JoinLinesCrLf({}), "");
    EXPECT_EQ(JoinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(JoinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(JoinLinesCrLfTest, RestoresACrLfTextByteForByte) {
    const std::string text = "\x83\x5C\x95\x5C\r\n\r\n  spaced \t\r\n\x1A\r\nlast\r\n";
    EXPECT_EQ(JoinLinesCrLf(SplitLines(text)), text);
}

} // namespace
