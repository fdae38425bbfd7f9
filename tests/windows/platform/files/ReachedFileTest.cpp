// Files opened by what their path names, under each link rule: a file reached through a
// symbolic link, a linked folder (as a junction is on Windows) or a second hard-link name is
// refused where links are refused and followed where they are followed; a pipe is no file.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>

#include "platform/base/Error.h"
#include "platform/files/AppendingFile.h"
#include "platform/files/File.h"
#include "platform/files/ReachedFile.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"
#include "tests/support/Links.h"
#include "tests/support/TestFolder.h"

namespace {

using platform::TLinkRule;
using support::TestFolder;
using support::WriteBytes;

// real\list.txt, and ways to it: links\list.txt (a link to the file), linked\list.txt (through
// a linked folder), second.txt (a hard link to it).
class WaysToAFile {
public:
    WaysToAFile() {
        support::MakeFolders(folder / L"real");
        support::MakeFolders(folder / L"links");
        WriteBytes(folder / L"real\\list.txt", "list\r\n");
        fileLink_.emplace(folder / L"links\\list.txt", folder / L"real\\list.txt");
        folderLink_.emplace(folder / L"linked", folder / L"real");
    }

    const TestFolder folder;

private:
    // Removed before the folder is.
    std::optional<support::SymbolicLink> fileLink_;
    std::optional<support::SymbolicLink> folderLink_;
};

struct Way {
    const char* what;
    std::wstring path;              // inside the folder
    std::optional<std::string> why; // the end of the refusal where links are refused
};

std::string Refusal(const std::string& folder, const Way& way) {
    return folder + "\\" + platform::ShiftJisFromWide(way.path) + *way.why;
}

std::vector<Way> Ways() {
    const std::string followsNoLinks = " through a link; an elevated installer follows no links";
    return {
        {"the file's own path", L"real\\list.txt", std::nullopt},
        {"its path in another letter case", L"REAL\\List.TXT", std::nullopt},
        {"its path with a doubled backslash", L"real\\\\list.txt", std::nullopt},
        {"its path through . and ..", L"links\\..\\real\\.\\list.txt", std::nullopt},
        {"a symbolic link to it", L"links\\list.txt", " leads to {real}" + followsNoLinks},
        {"a linked folder", L"linked\\list.txt", " leads to {real}" + followsNoLinks},
    };
}

std::string WithReal(std::string text, const std::string& real) {
    const size_t at = text.find("{real}");
    return at == std::string::npos ? text : text.replace(at, 6, real);
}

TEST(ReachedFileTest, EachWayUnderEachRule) {
    const WaysToAFile ways;
    const std::string folder = ways.folder.Bytes();
    const std::string real = folder + "\\real\\list.txt";
    for (const Way& way : Ways()) {
        const std::wstring path = ways.folder / way.path;
        // Followed, every way reads the file.
        EXPECT_EQ(platform::LoadFileContent(path, TLinkRule::Follow), "list\r\n") << way.what;
        try {
            EXPECT_EQ(platform::LoadFileContent(path, TLinkRule::Refuse), "list\r\n") << way.what;
            EXPECT_FALSE(way.why) << way.what << ": opened, not refused";
        } catch (const platform::Error& error) {
            ASSERT_TRUE(way.why) << way.what << ": " << error.what();
            EXPECT_EQ(std::string(error.what()), WithReal(Refusal(folder, way), real)) << way.what;
            EXPECT_EQ(error.Cause(), platform::ErrorCause::Redirected) << way.what;
        }
    }
}

TEST(ReachedFileTest, ASecondNameIsRefusedWhereLinksAre) {
    const TestFolder folder;
    const std::wstring path = folder / L"list.txt";
    WriteBytes(path, "list\r\n");
    support::MakeHardLink(folder / L"second.txt", path);
    for (const std::wstring& name : {path, folder / L"second.txt"}) {
        EXPECT_EQ(platform::LoadFileContent(name, TLinkRule::Follow), "list\r\n");
        try {
            platform::LoadFileContent(name, TLinkRule::Refuse);
            ADD_FAILURE() << "a file with two names opened";
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      platform::ShiftJisFromWide(name) +
                          " has 2 names (hard links); an elevated installer opens no file with "
                          "other names");
        }
    }
}

// A short (8.3) name is the same file by its own path, not a link.
TEST(ReachedFileTest, AShortNameIsTheFileItself) {
    const TestFolder folder;
    const std::wstring path = folder / L"a rather long file name.txt";
    WriteBytes(path, "list\r\n");
    std::wstring shortPath(MAX_PATH, L'\0');
    shortPath.resize(GetShortPathNameW(path.c_str(), shortPath.data(), MAX_PATH));
    ASSERT_FALSE(shortPath.empty());
    EXPECT_EQ(platform::LoadFileContent(shortPath, TLinkRule::Refuse), "list\r\n")
        << platform::ShiftJisFromWide(shortPath);
}

// A pipe whose name ends as a list's does is no file, under either rule, and its server
// learns nothing it could act on.
TEST(ReachedFileTest, APipeIsNoFile) {
    const std::wstring pipe = L"\\\\.\\pipe\\orvandale-test\\FileInfo\\FileInfo_PC.txt";
    for (const TLinkRule rule : {TLinkRule::Follow, TLinkRule::Refuse}) {
        const platform::FileHandle server(CreateNamedPipeW(
            pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr));
        ASSERT_TRUE(server) << GetLastError();
        try {
            platform::OpenForReading(pipe, rule);
            ADD_FAILURE() << "a pipe opened as a file";
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      platform::ShiftJisFromWide(pipe) + " is not a file on a disk");
            EXPECT_EQ(error.Cause(), platform::ErrorCause::Redirected);
        }
    }
}

// Where links are refused, a log is not made where a linked folder leads.
TEST(ReachedFileTest, NoFileIsMadeWhereALinkedFolderLeads) {
    const WaysToAFile ways;
    try {
        platform::TAppendingFile log(ways.folder / L"linked\\new.log", TLinkRule::Refuse);
        ADD_FAILURE() << "a log made through a linked folder";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  ways.folder.Bytes() + "\\linked leads to " + ways.folder.Bytes() +
                      "\\real through a link; an elevated installer follows no links");
    }
    EXPECT_FALSE(support::IsFile(ways.folder / L"real\\new.log"));
    // Followed, it is made where the folder really is.
    platform::TAppendingFile(ways.folder / L"linked\\new.log", TLinkRule::Follow).Append("x");
    EXPECT_EQ(support::ReadBytes(ways.folder / L"real\\new.log"), "x");
}

} // namespace
