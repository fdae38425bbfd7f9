#include <gtest/gtest.h>
#include <windows.h>

#include "core/ReadFirstLine.h"
#include "platform/base/FileHandle.h"
#include "tests/ExpectError.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"

namespace {

using support::MakeFolders;
using support::TestFolder;
using support::WriteBytes;

using core::ReadFirstLine;

struct ContentCase {
    const char* name;
    std::string content;
    std::string line;
};

class ReadFirstLineContentTest : public testing::TestWithParam<ContentCase> {};

TEST_P(ReadFirstLineContentTest, ReadsTheFirstLineOfARealFile) {
    TestFolder folder;
    WriteBytes(folder / L"marker.txt", GetParam().content);
    EXPECT_EQ(ReadFirstLine(folder / L"marker.txt"), GetParam().line);
}

const std::string LongLine(10000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFirstLineContentTest,
    testing::Values(ContentCase{"CrLf", "title\r\nnext\r\n", "title"},
                    ContentCase{"Lf", "title\nnext\n", "title"},
                    ContentCase{"LoneCrDropped", "ti\rtle\rmore\nnext", "titlemore"},
                    ContentCase{"NoLineBreak", "title", "title"}, ContentCase{"Empty", "", ""},
                    ContentCase{"CtrlZKept", "\x1Az\x1Az\r\n", "\x1Az\x1Az"},
                    ContentCase{"ShiftJis", "\x83\x5C\x95\x5C\r\n", "\x83\x5C\x95\x5C"},
                    ContentCase{"LineLongerThanABlock", LongLine + "\r\n" + LongLine, LongLine},
                    ContentCase{"LineBreakAfterTheFirstBlock", LongLine + "\n", LongLine}),
    [](const auto& info) { return info.param.name; });

TEST(ReadFirstLineErrorTest, ReportsThePlatformsIoErrors) {
    TestFolder folder;
    MakeFolders(folder / L"sub");
    ExpectError("File not found", [&] { ReadFirstLine(folder / L"missing.txt"); });
    ExpectError("Invalid filename", [&] { ReadFirstLine(folder / L"missing\\marker.txt"); });
    ExpectError("File access denied", [&] { ReadFirstLine(folder / L"sub"); });
}

TEST(ReadFirstLineErrorTest, FileHeldOpenForWritingGivesIoError32) {
    TestFolder folder;
    const std::wstring path = folder / L"marker.txt";
    WriteBytes(path, "title\r\n");
    const platform::FileHandle writer = platform::OpenFileHandle(
        path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_TRUE(writer);
    ExpectError("I/O error 32", [&] { ReadFirstLine(path); });
}

TEST(ReadFirstLineErrorTest, FileHeldOpenForReadingCanBeRead) {
    TestFolder folder;
    const std::wstring path = folder / L"marker.txt";
    WriteBytes(path, "title\r\n");
    const platform::FileHandle reader = support::HoldOpen(path, FILE_SHARE_READ);
    ASSERT_TRUE(reader);
    EXPECT_EQ(ReadFirstLine(path), "title");
}

// A path of exactly length bytes in Shift-JIS inside folder, whose last part is made of 表,
// two bytes each, so that bytes and characters differ.
std::wstring PathOfBytes(const TestFolder& folder, size_t length) {
    const size_t room = length - folder.Bytes().size() - 1;
    std::wstring name(room / 2, L'\u8868');
    if (room % 2 == 1) {
        name += L'x';
    }
    return folder / name;
}

TEST(ReadFirstLineErrorTest, TakesPathsUpTo259BytesAndRefusesLongerOnes) {
    TestFolder folder;
    const std::wstring longest = PathOfBytes(folder, 259);
    WriteBytes(longest, "fits\r\n");
    EXPECT_EQ(ReadFirstLine(longest), "fits");

    // The first 259 bytes of this path name the file above; it must not be opened.
    const std::wstring tooLong = longest + L"x";
    ExpectError("File name too long (more than 259 bytes)", [&] { ReadFirstLine(tooLong); });
}

} // namespace
