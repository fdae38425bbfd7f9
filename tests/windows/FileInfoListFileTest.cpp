#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

#include "core/FileInfoList.h"
#include "core/HostPaths.h"
#include "core/Installation.h"
#include "core/ReadFirstLine.h"
#include "platform/base/FileHandle.h"
#include "platform/text/Encoding.h"
#include "tests/ExpectError.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"

namespace {

using support::MakeFolders;
using support::NamesIn;
using support::ReadBytes;
using support::TestFolder;
using support::WriteBytes;

using core::TFileInfoList;
using platform::WideFromShiftJis;

// A list whose other lines carry what must survive a rewrite byte for byte: Shift-JIS with
// backslash trail bytes, trailing blanks, tabs, Ctrl-Z, empty lines.
const std::string OtherLines = "\x83\x5C\x95\x5C\\ \t\r\n\r\n  trailing  \r\n\x1A\r\n";
const std::string ListBefore = "Header\r\n" + OtherLines +
                               "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"
                               "TJ\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n" +
                               OtherLines;
const std::string ListAfter = "Header\r\n" + OtherLines +
                              "TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"
                              "TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n" +
                              OtherLines;

// Orvandale's user data directory inside a test folder, holding its list.
struct UserDataDirectory {
    explicit UserDataDirectory(const std::wstring& name = L"user") : folder(name) {
        MakeFolders(folder / L"FileInfo");
    }
    std::string ListPath() const { return core::FileInfoPath(folder.Bytes()); }
    std::wstring WideListPath() const { return WideFromShiftJis(ListPath()); }
    void WriteList(const std::string& bytes) const { WriteBytes(WideListPath(), bytes); }
    std::string ReadList() const { return ReadBytes(WideListPath()); }
    std::vector<std::wstring> ListFolder() const { return NamesIn(folder / L"FileInfo"); }

    TestFolder folder;
};

void Install(const std::string& listPath, const std::string& code) {
    TFileInfoList list;
    list.LoadFromFile(listPath);
    list.MarkInstalled(code);
    list.SaveToFile(listPath);
}

TEST(FileInfoListFileTest, InstallsFromUserDirectoryTxtThroughFoldersWithBackslashBytes) {
    // ソ and 表 end in 0x5C, in both the host's folder and the user data directory.
    const TestFolder host(L"\u30BD\u8868 host");
    const UserDataDirectory user(L"\u8868\u30BD user");
    user.WriteList(ListBefore);
    WriteBytes(host / L"UserDirectory.txt", user.folder.Bytes() + "\r\nignored\r\n");

    const std::string userDirectory =
        core::ReadFirstLine(WideFromShiftJis(core::UserDirectoryFileIn(host.Bytes())));
    ASSERT_EQ(userDirectory, user.folder.Bytes());
    Install(core::FileInfoPath(userDirectory), "TJ");

    EXPECT_EQ(user.ReadList(), ListAfter);
    EXPECT_EQ(user.ListFolder(), std::vector<std::wstring>{L"FileInfo_PC.txt"});
}

TEST(FileInfoListFileTest, DoubledBackslashNamesTheSameFile) {
    const TestFolder host;
    WriteBytes(host / L"UserDirectory.txt", "D:\\data\r\n");
    const std::string path = core::UserDirectoryFileIn(host.Bytes() + "\\");
    EXPECT_EQ(core::ReadFirstLine(WideFromShiftJis(path)), "D:\\data");
}

struct LineEndCase {
    const char* name;
    std::string before;
    std::string after;
};

class FileInfoLineEndTest : public testing::TestWithParam<LineEndCase> {};

TEST_P(FileInfoLineEndTest, RewritesTheListWithCrLfAfterEveryLine) {
    const UserDataDirectory user;
    user.WriteList(GetParam().before);
    Install(user.ListPath(), "TT");
    EXPECT_EQ(user.ReadList(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FileInfoLineEndTest,
    testing::Values(LineEndCase{"CrLf", "a\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\nz\r\n",
                                "a\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nz\r\n"},
                    LineEndCase{"Lf", "a\nTT\nVersion\n1\nOnOff\nOFF\nz\n",
                                "a\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nz\r\n"},
                    LineEndCase{"LoneCr", "a\rTT\rVersion\r1\rOnOff\rOFF\rz\r",
                                "a\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\nz\r\n"},
                    LineEndCase{"LastLineUnterminated", "TT\r\nVersion\n1\rOnOff\r\nOFF",
                                "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
                    LineEndCase{"AlreadyInstalled", "TT\nVersion\n10\nOnOff\nON",
                                "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(FileInfoListLoadTest, MissingListGivesCannotOpenFileWithItsPath) {
    const UserDataDirectory user;
    TFileInfoList list;
    ExpectError("Cannot open file " + user.ListPath(), [&] { list.LoadFromFile(user.ListPath()); });
    // An empty first line in UserDirectory.txt leaves no folder in front of the list's place.
    ExpectError("Cannot open file \\FileInfo\\FileInfo_PC.txt",
                [&] { list.LoadFromFile(core::FileInfoPath("")); });
}

TEST(FileInfoListLoadTest, ListHeldOpenForWritingCannotBeOpened) {
    const UserDataDirectory user;
    user.WriteList(ListBefore);
    const platform::FileHandle writer = platform::OpenFileHandle(
        user.WideListPath(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_TRUE(writer);
    TFileInfoList list;
    ExpectError("Cannot open file " + user.ListPath(), [&] { list.LoadFromFile(user.ListPath()); });
}

TEST(FileInfoListLoadTest, ListWithANulByteIsRefused) {
    const UserDataDirectory user;
    user.WriteList("TT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n" + std::string(1, '\0') + "rest\r\n");
    TFileInfoList list;
    ExpectError("File " + user.ListPath() + " holds a NUL byte",
                [&] { list.LoadFromFile(user.ListPath()); });
}

// How another program can keep the list from being written.
struct BlockedCase {
    const char* name;
    DWORD attributes;
    DWORD access;
    DWORD share;
};

class FileInfoListSaveBlockedTest : public testing::TestWithParam<BlockedCase> {};

TEST_P(FileInfoListSaveBlockedTest, LeavesTheListAsItWasAndNoOtherFile) {
    const UserDataDirectory user;
    user.WriteList(ListBefore);
    TFileInfoList list;
    list.LoadFromFile(user.ListPath());
    list.MarkInstalled("TJ");

    SetFileAttributesW(user.WideListPath().c_str(), GetParam().attributes);
    platform::FileHandle other;
    if (GetParam().access != 0) {
        other = platform::OpenFileHandle(user.WideListPath(), GetParam().access, GetParam().share,
                                         OPEN_EXISTING);
        ASSERT_TRUE(other);
    }
    ExpectError("Cannot create file " + user.ListPath(), [&] { list.SaveToFile(user.ListPath()); });
    other.Close();

    EXPECT_EQ(GetFileAttributesW(user.WideListPath().c_str()) & FILE_ATTRIBUTE_READONLY,
              GetParam().attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(user.ReadList(), ListBefore);
    EXPECT_EQ(user.ListFolder(), std::vector<std::wstring>{L"FileInfo_PC.txt"});
}

INSTANTIATE_TEST_SUITE_P(Blocks, FileInfoListSaveBlockedTest,
                         testing::Values(BlockedCase{"ReadOnly", FILE_ATTRIBUTE_READONLY, 0, 0},
                                         BlockedCase{"HeldForWriting", FILE_ATTRIBUTE_ARCHIVE,
                                                     GENERIC_WRITE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE},
                                         BlockedCase{"HeldForReading", FILE_ATTRIBUTE_ARCHIVE,
                                                     GENERIC_READ, FILE_SHARE_READ}),
                         [](const auto& info) { return info.param.name; });

TEST(FileInfoListSaveTest, CreatesNoListWhereThereIsNone) {
    const UserDataDirectory user;
    TFileInfoList list;
    list.SetText("TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n");
    ExpectError("Cannot create file " + user.ListPath(), [&] { list.SaveToFile(user.ListPath()); });
    EXPECT_TRUE(user.ListFolder().empty());
}

TEST(FileInfoListSaveTest, KeepsTheListsAttributes) {
    const UserDataDirectory user;
    user.WriteList(ListBefore);
    SetFileAttributesW(user.WideListPath().c_str(), FILE_ATTRIBUTE_HIDDEN);
    Install(user.ListPath(), "TJ");
    EXPECT_EQ(user.ReadList(), ListAfter);
    EXPECT_EQ(GetFileAttributesW(user.WideListPath().c_str()) & FILE_ATTRIBUTE_HIDDEN,
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
}

// Two installers at once, here two threads: each waits for the other's turn, and the list
// ends with both changes.
TEST(SwitchOnLearningFileTest, TwoAtOnceKeepBothChanges) {
    const UserDataDirectory user;
    const std::string both = "TT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"
                             "TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n";
    for (int round = 0; round < 20; ++round) {
        user.WriteList(std::string(200000, '-') + "\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"
                                                  "TJ\r\nVersion\r\n0\r\nOnOff\r\nOFF\r\n");
        const platform::KernelHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        std::string failures[2];
        const auto install = [&](const char* code, std::string& failure) {
            WaitForSingleObject(go.Get(), 10000);
            try {
                core::SwitchOnLearningFile(user.ListPath(), code);
            } catch (const platform::Error& error) {
                failure = error.what();
            }
        };
        std::jthread first(install, "TT", std::ref(failures[0]));
        std::jthread second(install, "TJ", std::ref(failures[1]));
        SetEvent(go.Get());
        first.join();
        second.join();
        ASSERT_EQ(failures[0] + failures[1], "") << "round " << round;
        ASSERT_EQ(user.ReadList(), std::string(200000, '-') + "\r\n" + both) << "round " << round;
        EXPECT_EQ(user.ListFolder(), std::vector<std::wstring>{L"FileInfo_PC.txt"});
    }
}

} // namespace
