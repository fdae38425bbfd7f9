#include <gtest/gtest.h>

#include "core/FileInfoList.h"
#include "core/LearningFile.h"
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
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
        // An entry ends where the next learning file's begins; its own keys come before that.
        MarkCase{"VersionThenOnOffBeforeTheNextEntry", "TT",
                 "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\nTJ\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n",
                 "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nTJ\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n"},
        MarkCase{"OnOffThenVersionBeforeTheNextEntry", "DT",
                 "DT\r\nOnOff\r\nOFF\r\nVersion\r\n1\r\nete\r\nOnOff\r\nOFF\r\nVersion\r\n3\r\n",
                 "DT\r\nOnOff\r\nON\r\nVersion\r\n10\r\nete\r\nOnOff\r\nOFF\r\nVersion\r\n3\r\n"},
        MarkCase{"TheLastEntryRunsToTheEndOfTheList", "ETE",
                 "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\nETE\r\nName\r\nx\r\nOnOff\r\nOFF\r\n"
                 "Version\r\n2",
                 "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\nETE\r\nName\r\nx\r\nOnOff\r\nON\r\n"
                 "Version\r\n10\r\n"},
        // Only a whole line that is a learning file's code begins the next entry.
        MarkCase{"LinesLikeCodesDoNotEndTheEntry", "TJ",
                 "TJ\r\nTT \r\nVersion\r\n1\r\nTJX\r\nE\r\nDBF_DT.txt\r\nOnOff\r\nOFF\r\n",
                 "TJ\r\nTT \r\nVersion\r\n10\r\nTJX\r\nE\r\nDBF_DT.txt\r\nOnOff\r\nON\r\n"}),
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
        RefusedCase{"CodeIsTheLastLine", "TT", "x\r\nTT", "List index out of bounds (2)"},
        // A key only in the next entry, whichever learning file's it is, is not the entry's:
        // without this, the next learning file's value would be changed.
        RefusedCase{"VersionOnlyInTheNextEntryOfTJ", "TT",
                    "[FileInfo]\r\nTT\r\nOnOff\r\nON\r\nTJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (9)"},
        RefusedCase{"VersionOnlyInTheNextEntryOfDT", "ETE",
                    "ETE\r\nOnOff\r\nON\r\nDT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (8)"},
        RefusedCase{"VersionOnlyInTheNextEntryOfETE", "TJ",
                    "TJ\r\nOnOff\r\nON\r\nETE\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (8)"},
        // The first code line is the entry's; a second one of the same code ends it.
        RefusedCase{"VersionOnlyInTheNextEntryOfTT", "TT",
                    "TT\r\nOnOff\r\nON\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (8)"},
        RefusedCase{"OnOffOnlyInTheNextEntryOfTT", "DT",
                    "DT\r\nVersion\r\n10\r\nTT\r\nOnOff\r\nON\r\n", "List index out of bounds (6)"},
        RefusedCase{"OnOffOnlyInTheNextEntryOfTJ", "ETE",
                    "ETE\r\nVersion\r\n10\r\nTJ\r\nVersion\r\n3\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (8)"},
        RefusedCase{"OnOffOnlyInTheNextEntryOfDT", "TT",
                    "TT\r\nVersion\r\n10\r\nDT\r\nOnOff\r\nON\r\n", "List index out of bounds (6)"},
        RefusedCase{"OnOffOnlyInTheNextEntryOfETE", "TJ",
                    "TJ\r\nVersion\r\n10\r\nETE\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (6)"},
        // The next code's line ends the entry in any letter case, as the code's own line is
        // found.
        RefusedCase{"ALowerCaseTtLineEndsTheEntry", "TJ",
                    "TJ\r\nVersion\r\n10\r\ntt\r\nOnOff\r\nON\r\n", "List index out of bounds (6)"},
        RefusedCase{"AMixedCaseEteLineEndsTheEntry", "TT",
                    "TT\r\nOnOff\r\nON\r\neTe\r\nVersion\r\n10\r\n",
                    "List index out of bounds (6)"},
        RefusedCase{
            "VersionOnlyAfterASecondEntry", "TT",
            "TT\r\nOnOff\r\nON\r\nTJ\r\nOnOff\r\nOFF\r\nDT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n",
            "List index out of bounds (11)"},
        RefusedCase{
            "OnOffOnlyAfterASecondEntry", "DT",
            "DT\r\nVersion\r\n10\r\nETE\r\nName\r\nx\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nON\r\n",
            "List index out of bounds (11)"},
        RefusedCase{"TheLastEntryWithoutVersion", "TT",
                    "TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\nTT\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (8)"},
        RefusedCase{"TheLastEntryWithoutOnOff", "ETE",
                    "TT\r\nVersion\r\n1\r\nOnOff\r\nON\r\nETE\r\nVersion\r\n10",
                    "List index out of bounds (8)"},
        // A value line must be in the entry too: the next code's line is not a value.
        RefusedCase{"VersionsValueLineIsTheNextCode", "TT",
                    "TT\r\nOnOff\r\nON\r\nVersion\r\nTJ\r\nVersion\r\n3\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (9)"},
        RefusedCase{"OnOffsValueLineIsTheNextCode", "TT",
                    "TT\r\nVersion\r\n10\r\nOnOff\r\nDT\r\nVersion\r\n2\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (9)"}),
    [](const auto& info) { return info.param.name; });

// /check reads the same entry: a list refused for installing is not switched on, though the
// next entry's values are.
TEST_P(MarkInstalledRefusesTest, IsNotSwitchedOn) {
    EXPECT_FALSE(ListOf(GetParam().list).IsInstalled(GetParam().code));
}

// Every learning file's code ends the entry before it, in upper and in lower case.
TEST(MarkInstalledEntryTest, EndsAtEveryLearningFilesCode) {
    for (const std::string_view next : core::LearningFileCodes) {
        std::string lower(next);
        for (char& c : lower) {
            c = static_cast<char>(c - 'A' + 'a');
        }
        for (const std::string& code : {std::string(next), lower}) {
            const std::string list = "TT\r\nOnOff\r\nON\r\n" + code + "\r\nVersion\r\n10\r\n";
            SCOPED_TRACE(list);
            TFileInfoList fileInfo = ListOf(list);
            ExpectError("List index out of bounds (6)", [&] { fileInfo.MarkInstalled("TT"); });
            EXPECT_FALSE(ListOf(list).IsInstalled("TT"));
        }
    }
}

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
        // The entry's own values count, not the next learning file's.
        {"TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nTJ\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n", true},
        {"TT\r\nOnOff\r\nON\r\nTJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n", false},
        {"TT\r\nVersion\r\n10\r\ndt\r\nOnOff\r\nON\r\n", false},
        {"", false},
    };
    for (const auto& [text, installed] : cases) {
        EXPECT_EQ(ListOf(text).IsInstalled("TT"), installed) << text;
    }
}

} // namespace
