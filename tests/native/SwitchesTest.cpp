#include <gtest/gtest.h>

#include "cli/Switches.h"

namespace {

using cli::ReadSwitches;
using cli::TRunMode;
using cli::TSwitches;
using Arguments = std::vector<std::wstring>;

TEST(SwitchesTest, QuietSpellingsInAnyLetterCaseInstall) {
    for (const std::wstring spelling : {L"/quiet", L"/QUIET", L"/Quiet", L"/S", L"/s", L"/SILENT",
                                        L"/silent", L"/VERYSILENT", L"/VerySilent"}) {
        const TSwitches switches = ReadSwitches({spelling});
        EXPECT_EQ(switches.Mode, TRunMode::Install)
            << std::string(spelling.begin(), spelling.end());
        EXPECT_FALSE(switches.Problem);
    }
    EXPECT_EQ(ReadSwitches({L"/CHECK"}).Mode, TRunMode::Check);
}

// A double-click passes nothing; whatever else is passed without /quiet or /check is left to
// the window, which reads no argument.
TEST(SwitchesTest, WithoutQuietOrCheckTheWindowRuns) {
    for (const Arguments& arguments :
         {Arguments{}, Arguments{L"/x"}, Arguments{L"C:\\some file.txt"}, Arguments{L"/dir="},
          Arguments{L"-quiet", L"--silent", L"quiet"}, Arguments{L"/log=x.log", L"/dir=C:\\a"}}) {
        EXPECT_EQ(ReadSwitches(arguments).Mode, TRunMode::Window);
    }
}

TEST(SwitchesTest, FolderAndLogKeepTheirValuesAsGiven) {
    const TSwitches switches = ReadSwitches(
        {L"/DIR=D:\\Apps\\Orvandale ソフト\\", L"/quiet", L"/Log=\\\\srv\\logs\\表.log"});
    EXPECT_EQ(switches.Mode, TRunMode::Install);
    EXPECT_EQ(switches.HostFolder, L"D:\\Apps\\Orvandale ソフト\\");
    EXPECT_EQ(switches.LogFile, L"\\\\srv\\logs\\表.log");
    EXPECT_FALSE(switches.Problem);
    EXPECT_FALSE(ReadSwitches({L"/check"}).HostFolder);
}

// The first thing wrong is what the log says; the mode is kept so that the run stays without
// a window.
TEST(SwitchesTest, BadArgumentsAreNamed) {
    const std::vector<std::pair<Arguments, std::wstring>> cases = {
        {{L"/quiet", L"/x"}, L"Unknown switch /x"},
        {{L"/nosuch", L"/check"}, L"Unknown switch /nosuch"},
        {{L"/quiet", L"-dir=C:\\a"}, L"Unknown switch -dir=C:\\a"},
        {{L"/quiet", L"C:\\a"}, L"Unknown switch C:\\a"},
        {{L"/quiet", L"/dir"}, L"Unknown switch /dir"},
        {{L"/quiet", L"/dir="}, L"/dir= names no folder"},
        {{L"/check", L"/LOG="}, L"/LOG= names no file"},
        {{L"/quiet", L"/check"}, L"Conflicting switches /quiet and /check"},
        {{L"/Check", L"/S"}, L"Conflicting switches /Check and /S"},
        {{L"/S", L"/dir=C:\\a", L"/dir=C:\\b"}, L"Conflicting switches /dir=C:\\a and /dir=C:\\b"},
        {{L"/log=a", L"/S", L"/log=a"}, L"Conflicting switches /log=a and /log=a"},
        {{L"/quiet", L"/x", L"/y"}, L"Unknown switch /x"},
    };
    for (const auto& [arguments, problem] : cases) {
        const TSwitches switches = ReadSwitches(arguments);
        EXPECT_EQ(switches.Problem, problem);
        EXPECT_NE(switches.Mode, TRunMode::Window);
    }
}

TEST(SwitchesTest, OneModeGivenTwiceIsNoConflict) {
    EXPECT_FALSE(ReadSwitches({L"/quiet", L"/S", L"/VERYSILENT"}).Problem);
    EXPECT_FALSE(ReadSwitches({L"/check", L"/CHECK"}).Problem);
}

} // namespace
