#include <gtest/gtest.h>

#include "core/FileInfoList.h"
#include "tests/ExpectError.h"

namespace {

using core::TFileInfoList;

TFileInfoList ListOf(const std::string& text) {
    TFileInfoList list;
    list.SetText(text);
    return list;
}

struct MarkCase {
    const char* name;
    std::string code;
    std::string before;
    std::string after;
};

class MarkInstalledTest : public testing::TestWithParam<MarkCase> {};

TEST_P(MarkInstalledTest, SetsTheEntrysVersionAndOnOffValues) {
    TFileInfoList list = ListOf(GetParam().before);
    const size_t count = list.LineCount();
    list.MarkInstalled(GetParam().code);
    EXPECT_EQ(list.Text(), GetParam().after);
    EXPECT_EQ(list.LineCount(), count);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MarkInstalledTest,
    testing::Values(
        MarkCase{"OnlyTheEntrysValuesChange", "TJ",
                 "TT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n"
                 "TJ\r\nName\r\n\x95\x5C\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n"
                 "DT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n",
                 "TT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n"
                 "TJ\r\nName\r\n\x95\x5C\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"
                 "DT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"},
        MarkCase{"CodeLineInAnyLetterCase", "TT", "tt\r\nVersion\r\n\r\nOnOff\r\nx\r\n",
                 "tt\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        MarkCase{"OnOffBeforeVersion", "ETE", "ETE\r\nOnOff\r\nOFF\r\nVersion\r\n2\r\n",
                 "ETE\r\nOnOff\r\nON\r\nVersion\r\n10\r\n"},
        MarkCase{"ValuesAlreadySet", "DT", "DT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
                 "DT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        MarkCase{"OnlyTheFirstCodeLineCounts", "TT",
                 "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n",
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"},
        MarkCase{"KeysAreCaseSensitive", "TT",
                 "TT\r\nversion\r\na\r\nVersion\r\nb\r\nONOFF\r\nc\r\nOnOff\r\nd\r\n",
                 "TT\r\nversion\r\na\r\nVersion\r\n10\r\nONOFF\r\nc\r\nOnOff\r\nON\r\n"},
        MarkCase{"CodeMustBeTheWholeLine", "TT",
                 "TT \r\nTTT\r\nT\r\nTT\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n",
                 "TT \r\nTTT\r\nT\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        // Lines above the entry are not searched for its keys.
        MarkCase{"KeysAboveTheEntryIgnored", "TJ",
                 "Version\r\n1\r\nOnOff\r\nOFF\r\nTJ\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n",
                 "Version\r\n1\r\nOnOff\r\nOFF\r\nTJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        MarkCase{"LoneBreaksAroundTheValues", "TT", "TT\nVersion\r1\nOnOff\rOFF",
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        MarkCase{"EmptyValueLines", "TT", "TT\r\nVersion\r\n\r\nOnOff\n\nz",
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nz\r\n"},
        // "OnOff" is looked for once the version value has been set.
        MarkCase{"KeyAsValueLine", "TT", "TT\r\nVersion\r\nOnOff\r\nOnOff\r\nx\r\n",
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"}),
    [](const auto& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    std::string code;
    std::string list;
    std::string message;
};

class MarkInstalledRefusesTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(MarkInstalledRefusesTest, ReportsWhatIsMissing) {
    TFileInfoList list = ListOf(GetParam().list);
    ExpectError(GetParam().message, [&] { list.MarkInstalled(GetParam().code); });
    try {
        list.MarkInstalled(GetParam().code);
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Cause(), platform::ErrorCause::Refused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MarkInstalledRefusesTest,
    testing::Values(
        // Without this, the first entry of another learning file would be switched on.
        RefusedCase{"NoCodeLine", "TJ", "TT\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n",
                    "Learning file TJ not found in list"},
        RefusedCase{"EmptyList", "TT", "", "Learning file TT not found in list"},
        RefusedCase{"NoVersionLine", "TT", "TT\r\nOnOff\r\nOFF\r\n",
                    "List index out of bounds (3)"},
        RefusedCase{"VersionIsTheLastLine", "TT", "TT\r\nOnOff\r\nOFF\r\nVersion\r\n",
                    "List index out of bounds (4)"},
        RefusedCase{"NoOnOffLine", "TT", "TT\r\nVersion\r\n0\r\n", "List index out of bounds (3)"},
        RefusedCase{"OnOffIsTheLastLine", "TT", "TT\r\nVersion\r\n0\r\nOnOff",
                    "List index out of bounds (4)"},
        RefusedCase{"CodeIsTheLastLine", "TT", "x\r\nTT", "List index out of bounds (2)"}),
    [](const auto& info) { return info.param.name; });

TEST_P(MarkInstalledTest, LeavesTheEntryInstalled) {
    TFileInfoList list = ListOf(GetParam().before);
    list.MarkInstalled(GetParam().code);
    EXPECT_TRUE(list.IsInstalled(GetParam().code));
}

TEST(IsInstalledTest, NeedsBothValuesInTheEntry) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n", true},
        {"tt\r\nOnOff\r\nON\r\nVersion\r\n10\r\n", true},
        {"TT\r\nVersion\r\n9\r\nOnOff\r\nON\r\n", false},
        {"TT\r\nVersion\r\n10\r\nOnOff\r\nOFF\r\n", false},
        {"TT\r\nVersion\r\n10\r\nOnOff\r\non\r\n", false},
        {"TT\r\nVersion\r\n10 \r\nOnOff\r\nON\r\n", false},
        // Another learning file's values above the entry do not count.
        {"TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\nTT\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n", false},
        {"TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n", false},
        {"TT\r\nVersion\r\n10\r\nOnOff\r\n", false},
        {"TT\r\nOnOff\r\nON\r\n", false},
        {"", false},
    };
    for (const auto& [text, installed] : cases) {
        EXPECT_EQ(ListOf(text).IsInstalled("TT"), installed) << text;
    }
}

} // namespace
