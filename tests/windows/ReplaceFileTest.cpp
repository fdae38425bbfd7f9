#include <gtest/gtest.h>
#include <windows.h>

#include "platform/ReplaceFile.h"
#include "tests/ExpectError.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"

namespace {

using support::NamesIn;
using support::ReadBytes;
using support::TestFolder;
using support::WriteBytes;

using platform::FileHandle;
using platform::ReplaceFileContent;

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

TEST(ReplaceFileContentTest, LeavesOtherFilesBesideItAlone) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "old\r\n");
    WriteBytes(path + L".0.tmp", "someone else's\r\n");
    ReplaceFileContent(path, "new\r\n");
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    EXPECT_EQ(ReadBytes(path + L".0.tmp"), "someone else's\r\n");
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::wstring>{L"list.txt", L"list.txt.0.tmp"}));
}

} // namespace
