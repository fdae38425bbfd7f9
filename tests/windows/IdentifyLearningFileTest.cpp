#include <gtest/gtest.h>

#include "core/LearningFile.h"
#include "core/ReadFirstLine.h"
#include "platform/process/ExecutableFolder.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"

namespace {

using support::MakeFolders;
using support::NamesIn;
using support::TestFolder;
using support::WriteBytes;

using core::IdentifyLearningFile;

struct ProbeCase {
    const char* name;
    std::vector<std::wstring> files;
    std::vector<std::wstring> folders;
    std::optional<std::string> code;
};

class IdentifyLearningFileTest : public testing::TestWithParam<ProbeCase> {};

TEST_P(IdentifyLearningFileTest, TakesTheFirstMarkerInProbeOrder) {
    TestFolder folder;
    for (const std::wstring& name : GetParam().files) {
        WriteBytes(folder / name, "title\r\n");
    }
    for (const std::wstring& name : GetParam().folders) {
        MakeFolders(folder / name);
    }
    EXPECT_EQ(IdentifyLearningFile(folder.Path()), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, IdentifyLearningFileTest,
    testing::Values(ProbeCase{"NoMarker", {L"readme.txt", L"DBF_.txt"}, {}, std::nullopt},
                    ProbeCase{"UnknownCodeOnly",
                              {L"DBF_XX.txt", L"DBF_TTT.txt", L"DBF_TT.txt.bak"},
                              {},
                              std::nullopt},
                    ProbeCase{"Each", {L"DBF_ETE.txt"}, {}, "ETE"},
                    ProbeCase{"TjBeforeEte", {L"DBF_ETE.txt", L"DBF_TJ.txt"}, {}, "TJ"},
                    ProbeCase{"AllFour",
                              {L"DBF_DT.txt", L"DBF_ETE.txt", L"DBF_TJ.txt", L"DBF_TT.txt"},
                              {},
                              "TT"},
                    ProbeCase{"FolderNamedLikeAMarker", {L"DBF_DT.txt"}, {L"DBF_TT.txt"}, "DT"},
                    ProbeCase{"OnlyAFolder", {}, {L"DBF_TJ.txt"}, std::nullopt},
                    ProbeCase{"LetterCaseIgnored", {L"dbf_tj.TXT"}, {}, "TJ"}),
    [](const auto& info) { return info.param.name; });

// Installer folders whose names need care: ソ and 表 end in a backslash byte in Shift-JIS,
// and the last cannot be written in Shift-JIS at all.
class InstallerFolderNameTest : public testing::TestWithParam<std::wstring> {};

TEST_P(InstallerFolderNameTest, MarkerIsFoundAndItsTitleRead) {
    TestFolder folder(GetParam());
    WriteBytes(folder / L"DBF_DT.txt", "\x83\x5C\x95\x5C title\r\n");
    const std::optional<std::string> code = IdentifyLearningFile(folder.Path());
    ASSERT_EQ(code, "DT");
    EXPECT_EQ(core::ReadFirstLine(core::MarkerPath(folder.Path(), *code)),
              "\x83\x5C\x95\x5C title");
}

INSTANTIATE_TEST_SUITE_P(Names, InstallerFolderNameTest,
                         testing::Values(L"\u30BD\u8868", L"\u30BD", L"caf\u00E9 \uD55C\u00E9"));

TEST(ExecutableFolderTest, HoldsTheRunningProgram) {
    const std::wstring folder = platform::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    const std::vector<std::wstring> names = NamesIn(folder);
    EXPECT_NE(std::find(names.begin(), names.end(), L"windows_tests.exe"), names.end());
}

} // namespace
