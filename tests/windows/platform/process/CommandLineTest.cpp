#include <gtest/gtest.h>

#include <windows.h>

#include "platform/process/CommandLine.h"
#include "platform/process/SystemLibrary.h"

namespace {

using CommandLineToArgv = LPWSTR*(WINAPI*)(LPCWSTR, int*);

// The system's own splitting, without the program's name.
std::vector<std::wstring> SystemSplit(const std::wstring& line) {
    const platform::SystemLibrary shell32(L"shell32.dll");
    int count = 0;
    LPWSTR* split = shell32.Find<CommandLineToArgv>("CommandLineToArgvW")(line.c_str(), &count);
    std::vector<std::wstring> arguments(split + 1, split + count);
    LocalFree(split);
    return arguments;
}

// The program splits its own command line so that start-up loads no shell32; it must split as
// the system does.
TEST(CommandLineTest, SplitsAsCommandLineToArgvW) {
    const std::vector<std::wstring> lines = {
        L"setup.exe",
        L"\"C:\\Program Files\\x\\setup.exe\" /quiet",
        L"setup.exe /S \t /log=x.log  ",
        L"setup.exe /dir=\"C:\\Program Files\\Orvandale\" /check",
        L"setup.exe \"/dir=D:\\表 ソ\" /check",
        L"setup.exe \"\" x",
        L"setup.exe a\\\\b \\\\server\\share\\",
        L"setup.exe \"a\\\\\" b",
        L"setup.exe /dir=\"C:\\x\\\" /quiet",
        L"setup.exe a\\\"b",
        L"setup.exe \"unclosed quote",
        L"\"C:\\x\\\" /quiet",
    };
    for (const std::wstring& line : lines) {
        EXPECT_EQ(platform::CommandLineArguments(line), SystemSplit(line))
            << std::string(line.begin(), line.end());
    }
}

} // namespace
