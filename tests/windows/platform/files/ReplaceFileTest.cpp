#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <thread>

#include "platform/base/Error.h"
#include "platform/files/ReplaceFile.h"
#include "tests/ExpectError.h"
#include "tests/support/Files.h"
#include "tests/support/Links.h"
#include "tests/support/TestFolder.h"

namespace {

using support::NamesIn;
using support::ReadBytes;
using support::TestFolder;
using support::WriteBytes;

using platform::FileHandle;
using platform::ReplaceFileContent;
using Names = std::vector<std::wstring>;

// Writes half of the data, then fails as a full disk does.
bool WriteUntilTheDiskIsFull(const FileHandle& file, std::string_view data) {
    platform::WriteAll(file, data.substr(0, data.size() / 2));
    SetLastError(ERROR_DISK_FULL);
    return false;
}

TEST(ReplaceFileContentTest, ReplacesTheWholeContent) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, std::string(100000, 'o'));
    ReplaceFileContent(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"list.txt"});
}

// The window's hint for a full disk is chosen by the system's error number, which the error
// keeps.
TEST(ReplaceFileContentTest, AFullDiskIsToldByItsErrorNumber) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    try {
        ReplaceFileContent(path, std::string(100000, 'n'), WriteUntilTheDiskIsFull);
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.SystemCode(), static_cast<unsigned long>(ERROR_DISK_FULL));
        EXPECT_EQ(error.Cause(), platform::ErrorCause::Write);
    }
}

TEST(ReplaceFileContentTest, FailedWriteLeavesTheOldContentAndNoOtherFile) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    ExpectError("Stream write error", [&] {
        ReplaceFileContent(path, std::string(100000, 'n'), WriteUntilTheDiskIsFull);
    });
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::wstring>{L"list.txt"});
}

// Copies of the list's new content that killed installers left (named as this version or an
// earlier one names them) go at the next save; every other file beside the list stays.
TEST(ReplaceFileContentTest, RemovesLeftCopiesAndLeavesOtherFilesAlone) {
    const Names leftCopies = {L"list.txt.0.tmp", L"list.txt.999.tmp",
                              L"list.txt.0123456789abcdef.tmp", L"LIST.TXT.7.tmp"};
    const Names others = {L"list.txt.tmp",       L"list.txt.x.tmp",  L"list.txt.0.tmp.bak",
                          L"other.txt.0.tmp",    L"list.txt.0 .tmp", L"list.txt0.tmp",
                          L"list.txt.ABCDEF.tmp"};
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    for (const Names* names : {&leftCopies, &others}) {
        for (const std::wstring& name : *names) {
            WriteBytes(folder / name, "someone else's\r\n");
        }
    }
    ReplaceFileContent(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    Names expected = others;
    expected.push_back(L"list.txt");
    std::sort(expected.begin(), expected.end());
    Names found = NamesIn(folder.Path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// A copy that another installer still writes is held open by it, and stays; so does a folder
// of that name, and what a link under that name points to.
TEST(ReplaceFileContentTest, KeepsCopiesInUseAndWhatLinksPointTo) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    WriteBytes(folder / L"list.txt.1.tmp", "another installer's\r\n");
    const FileHandle inUse = support::HoldOpen(folder / L"list.txt.1.tmp", 0);
    support::MakeFolders(folder / L"list.txt.2.tmp");
    WriteBytes(folder / L"precious.txt", "precious\r\n");
    const support::SymbolicLink link(folder / L"list.txt.3.tmp", folder / L"precious.txt");

    ReplaceFileContent(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ReadBytes(folder / L"precious.txt"), "precious\r\n");
    EXPECT_TRUE(support::IsFile(folder / L"list.txt.1.tmp"));
    EXPECT_FALSE(support::IsFile(folder / L"list.txt.2.tmp"));
    EXPECT_EQ(GetFileAttributesW((folder / L"list.txt.2.tmp").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST(ReplaceFileContentTest, ThroughASymbolicLinkChangesTheFileWhereItLives) {
    const TestFolder folder;
    support::MakeFolders(folder / L"real");
    support::MakeFolders(folder / L"links");
    WriteBytes(folder / L"real\\list.txt", "old\r\n");
    const support::SymbolicLink fileLink(folder / L"links\\list.txt", folder / L"real\\list.txt");
    // A linked folder in the path, as a junction would be on Windows.
    const support::SymbolicLink folderLink(folder / L"linked folder", folder / L"real");

    ReplaceFileContent(folder / L"links\\list.txt", "through the file's link\r\n");
    EXPECT_EQ(ReadBytes(folder / L"real\\list.txt"), "through the file's link\r\n");
    ReplaceFileContent(folder / L"linked folder\\list.txt", "through the folder's link\r\n");
    EXPECT_EQ(ReadBytes(folder / L"real\\list.txt"), "through the folder's link\r\n");

    // The links are still links: what the real file holds now, both show.
    WriteBytes(folder / L"real\\list.txt", "written where it lives\r\n");
    EXPECT_EQ(ReadBytes(folder / L"links\\list.txt"), "written where it lives\r\n");
    EXPECT_EQ(ReadBytes(folder / L"linked folder\\list.txt"), "written where it lives\r\n");
    EXPECT_EQ(NamesIn(folder / L"real"), Names{L"list.txt"});
    EXPECT_EQ(NamesIn(folder / L"links"), Names{L"list.txt"});
}

// A second name of the file keeps the old content: the name that was replaced is a new file,
// as a replacement in one step must make it.
TEST(ReplaceFileContentTest, AHardLinksOtherNameKeepsTheOldContent) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    support::MakeHardLink(folder / L"other name.txt", path);
    ReplaceFileContent(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ReadBytes(folder / L"other name.txt"), "old\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), (Names{L"list.txt", L"other name.txt"}));
}

TEST(HeldFileTest, WaitsForAnotherProgramToLetGoOfTheFile) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    // Another program holding the file, sharing it with no one, lets go of it after a while.
    FileHandle other = support::HoldOpen(path, 0);
    std::jthread letGo([&other] {
        Sleep(200);
        other.Close();
    });
    platform::HeldFile file(path, 10000);
    letGo.join();
    EXPECT_EQ(file.ReadAll(), "old\r\n");
    file.Replace([](const platform::ContentSink& sink) {
        sink("new");
        sink("\r\n");
    });
    EXPECT_EQ(ReadBytes(path), "new\r\n");
}

TEST(HeldFileTest, AFileStillHeldAfterTheWaitIsBusy) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    const FileHandle other = support::HoldOpen(path, 0);
    try {
        platform::HeldFile file(path, 100);
        ADD_FAILURE() << "held a file that another program holds";
    } catch (const platform::InOutError& error) {
        EXPECT_EQ(error.Code(), 32u);
        EXPECT_EQ(error.Cause(), platform::ErrorCause::Busy);
    }
}

// While the list is held, no other program can open it to read or write it, whatever it
// shares; only its deletion is shared, which lets the new content take its name meanwhile.
TEST(HeldFileTest, NoOtherProgramOpensTheFileWhileItIsHeld) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    platform::HeldFile file(path, 0);
    for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{GENERIC_WRITE},
                               DWORD{GENERIC_READ | DELETE}, DWORD{FILE_READ_DATA}}) {
        const FileHandle other = platform::OpenFileHandle(path, access, 7, OPEN_EXISTING);
        EXPECT_FALSE(other) << access;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << access;
    }
    // A program that shares nothing cannot even open it to delete it.
    const FileHandle sharingNothing = platform::OpenFileHandle(path, DELETE, 0, OPEN_EXISTING);
    EXPECT_FALSE(sharingNothing);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

} // namespace
