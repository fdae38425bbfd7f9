// Starting a program fails with the system's error number and the program's name in UTF-8,
// which the test programs put in their reports.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/StartProcess.h"
#include "tests/support/TestFolder.h"

namespace {

using support::TestFolder;

std::string FromUtf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::wstring SystemProgram(const std::wstring& name) {
    std::wstring folder(32768, L'\0');
    folder.resize(GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size())));
    return folder + L"\\" + name;
}

// A program that ends at once by itself, should it start after all.
std::wstring Hostname() {
    return SystemProgram(L"hostname.exe");
}

struct StartCase {
    const char* name;
    std::wstring exe;
    std::wstring currentFolder;
    DWORD code;
    // How the message ends: the program's name and the error number.
    std::string end;
};

TEST(StartProcessTest, FailureNamesTheProgramAndTheSystemsErrorNumber) {
    const TestFolder folder;
    const std::vector<StartCase> cases = {
        {"no such program", folder / L"ない.exe", folder.Path(), ERROR_FILE_NOT_FOUND,
         FromUtf8(u8"\\ない.exe: error 2")},
        {"no such current folder", Hostname(), folder / L"ない", ERROR_DIRECTORY,
         "\\hostname.exe: error 267"},
    };
    for (const StartCase& test : cases) {
        SCOPED_TRACE(test.name);
        try {
            support::StartProcess(test.exe, test.currentFolder);
            ADD_FAILURE() << "the program started";
        } catch (const support::StartFailure& failure) {
            EXPECT_EQ(failure.Code(), test.code);
            const std::string message = failure.what();
            EXPECT_TRUE(message.starts_with("cannot start ") && EndsWith(message, test.end))
                << message;
        }
    }
}

// The arguments reach the program: cmd.exe ends with the exit code they name.
TEST(StartProcessTest, PassesTheArgumentsAfterTheProgramsName) {
    const TestFolder folder;
    const support::StartedProcess started =
        support::StartProcess(SystemProgram(L"cmd.exe"), folder.Path(), L"/c exit 7");
    ASSERT_EQ(WaitForSingleObject(started.process.Get(), 10000), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(started.process.Get(), &code));
    EXPECT_EQ(code, 7u);
}

// A started program's exit code, once it has ended, from the wait and from the look after it.
TEST(ChildProcessTest, GivesTheExitCodeOnceTheProgramHasEnded) {
    const TestFolder folder;
    const support::ChildProcess child(SystemProgram(L"cmd.exe"), folder.Path(), L"/c exit 7");
    EXPECT_EQ(child.WaitForExit(10000), std::optional<DWORD>(7));
    EXPECT_EQ(child.ExitCode(), std::optional<DWORD>(7));
}

} // namespace
