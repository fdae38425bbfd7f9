#include <gtest/gtest.h>
#include <windows.h>

#include "core/InstallerError.h"
#include "core/ReadFirstLine.h"
#include "platform/base/FileHandle.h"
#include "tests/ExpectError.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"
#include "tests/support/Utf8.h"

namespace {

using support::MakeFolders;
using support::TestFolder;
using support::Utf16File;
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

// 基本英単語 1000, in Shift-JIS and UTF-8.
const std::string ShiftJisTitle = "\x8A\xEE\x96\x7B\x89\x70\x92\x50\x8C\xEA 1000";
const std::string Utf8Title = "\xE5\x9F\xBA\xE6\x9C\xAC\xE8\x8B\xB1\xE5\x8D\x98\xE8\xAA\x9E 1000";
const std::string Utf8Mark = "\xEF\xBB\xBF";

// A line of 3000 上 (U+4E0A, bytes 0A 4E in UTF-16 LE), longer than a block.
const std::wstring LongUtf16Line(3000, L'\u4E0A');

struct EncodedCase {
    const char* name;
    std::string content;
    core::TUtf16 utf16;
    // The line in Shift-JIS, or the refusal's text with "PATH" for the file's path.
    std::string line;
    bool refused = false;
};

class ReadFirstLineEncodingTest : public testing::TestWithParam<EncodedCase> {};

TEST_P(ReadFirstLineEncodingTest, GivesShiftJisOrRefusesTheFile) {
    TestFolder folder;
    const std::wstring path = folder / L"\u8868 DBF_TT.txt";
    WriteBytes(path, GetParam().content);
    if (!GetParam().refused) {
        EXPECT_EQ(ReadFirstLine(path, platform::TLinkRule::Follow, GetParam().utf16),
                  GetParam().line);
        return;
    }
    std::string message = GetParam().line;
    message.replace(message.find("PATH"), 4, folder.Bytes() + "\\\x95\x5C DBF_TT.txt");
    try {
        ReadFirstLine(path, platform::TLinkRule::Follow, GetParam().utf16);
        ADD_FAILURE() << "no refusal";
    } catch (const core::TInstallerError& error) {
        EXPECT_EQ(std::string(error.what()), message);
        EXPECT_EQ(error.Failure(), core::TFailure::UnreadableText);
        EXPECT_EQ(error.Cause(), platform::ErrorCause::Read);
    }
}

using core::TUtf16;

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFirstLineEncodingTest,
    testing::Values(
        EncodedCase{"ShiftJis", ShiftJisTitle + "\r\n", TUtf16::Refuse, ShiftJisTitle},
        EncodedCase{"Utf8WithMark", Utf8Mark + Utf8Title + "\r\n", TUtf16::Refuse, ShiftJisTitle},
        EncodedCase{"Utf8WithoutMark", Utf8Title + "\n", TUtf16::Refuse, ShiftJisTitle},
        EncodedCase{"Utf8MarkAlone", Utf8Mark, TUtf16::Refuse, ""},
        // ソ and 表 become Shift-JIS with backslash trail bytes.
        EncodedCase{"Utf8ToBackslashTrails", "C:\\\xE3\x82\xBD\xE8\xA1\xA8\r\n", TUtf16::Refuse,
                    "C:\\\x83\x5C\x95\x5C"},
        EncodedCase{"Utf8LongerThanABlock", Utf8Mark + std::string(5000, 'x') + "\xC3\x97\r\n",
                    TUtf16::Refuse, std::string(5000, 'x') + "\x81\x7E"},
        EncodedCase{"Utf16Read", Utf16File(L"\u57FA\u672C\u82F1\u5358\u8A9E 1000\r\n2"),
                    TUtf16::Read, ShiftJisTitle},
        EncodedCase{"Utf16BigEndianRead", Utf16File(L"\u57FA\u672C\u82F1\u5358\u8A9E 1000\n", true),
                    TUtf16::Read, ShiftJisTitle},
        EncodedCase{"Utf16LongerThanABlock", Utf16File(LongUtf16Line + L"\r\nnext"), TUtf16::Read,
                    [] {
                        std::string line;
                        for (size_t at = 0; at < LongUtf16Line.size(); ++at) {
                            line += "\x8F\xE3";
                        }
                        return line;
                    }()},
        EncodedCase{"Utf16Refused", Utf16File(L"C:\\Data\r\n"), TUtf16::Refuse,
                    "PATH is saved as UTF-16; save it as ANSI or UTF-8", true},
        EncodedCase{"Utf16BigEndianRefused", Utf16File(L"C:\\Data", true), TUtf16::Refuse,
                    "PATH is saved as UTF-16; save it as ANSI or UTF-8", true},
        // é, which a best fit would make "e"; positions count characters, not bytes.
        EncodedCase{"Utf8LatinLetter", "Caf\xC3\xA9 1000\r\n", TUtf16::Read,
                    "The character U+00E9 at position 4 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true},
        // 基本 then an emoji, a surrogate pair: one character at position 3.
        EncodedCase{"Utf8Emoji", Utf8Mark + "\xE5\x9F\xBA\xE6\x9C\xAC\xF0\x9F\x98\x80\r\n",
                    TUtf16::Read,
                    "The character U+1F600 at position 3 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true},
        // 𠮷, outside the plane Shift-JIS draws from, after an emoji that comes later.
        EncodedCase{"Utf16Yoshi", Utf16File(L"a\U00020BB7\U0001F600"), TUtf16::Read,
                    "The character U+20BB7 at position 2 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true},
        EncodedCase{"Utf16LoneSurrogate", Utf16File(std::wstring(L"ab") + L'\xD800'), TUtf16::Read,
                    "The character U+D800 at position 3 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true},
        // ﾏｽ in Shift-JIS is UTF-8's U+03FD, which Shift-JIS has not: refused, never shown as
        // another title; in UTF-8 after the mark, as the package command writes it, it is ﾏｽ.
        EncodedCase{"ShiftJisValidAsUtf8", "\xCF\xBD 1\r\n", TUtf16::Read,
                    "The character U+03FD at position 1 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true},
        EncodedCase{"HalfWidthKatakanaAfterTheMark", Utf8Mark + "\xEF\xBE\x8F\xEF\xBD\xBD 1\r\n",
                    TUtf16::Read, "\xCF\xBD 1"},
        // 諷刺 in Shift-JIS is UTF-8's "慎h" as well, 茗荷谷 UTF-8's CJK Extension A and Hebrew:
        // both read as the Shift-JIS they are.
        EncodedCase{"ShiftJisKanjiValidAsUtf8", "\xE6\x85\x8E\x68\r\n", TUtf16::Read,
                    "\xE6\x85\x8E\x68"},
        EncodedCase{"ShiftJisKanjiValidAsUtf8OfOtherScripts", "\xE4\xAA\x89\xD7\x92\x4A\r\n",
                    TUtf16::Read, "\xE4\xAA\x89\xD7\x92\x4A"},
        // 歌EX in UTF-8 is Shift-JIS as well, and read so without the mark; after it, 歌EX.
        EncodedCase{"Utf8KanjiBeforeALetterAfterTheMark", Utf8Mark + "\xE6\xAD\x8C\x45\x58\r\n",
                    TUtf16::Read,
                    "\x89\xCC"
                    "EX"},
        // ¥ is 0x5C in a best fit, which reads back as a backslash.
        EncodedCase{"Utf8YenSign",
                    "\xC2\xA5"
                    "100\n",
                    TUtf16::Read,
                    "The character U+00A5 at position 1 of the first line of PATH cannot be "
                    "written in Shift-JIS",
                    true}),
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
