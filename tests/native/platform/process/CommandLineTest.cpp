#include <gtest/gtest.h>

#include "platform/process/CommandLine.h"

namespace {

using Arguments = std::vector<std::wstring>;

// What Windows' own splitting gives for command lines that deployment tools and scripts pass.
TEST(CommandLineTest, SplitsAsTheCRuntimeDoes) {
    const std::vector<std::pair<std::wstring, Arguments>> cases = {
        {L"Orvandale_FileInstaller.exe", {}},
        {L"\"C:\\Program Files\\x\\setup.exe\"", {}},
        {L"\"C:\\Program Files\\x\\setup.exe\"   ", {}},
        {L"setup.exe /quiet", {L"/quiet"}},
        {L"\"C:\\a b\\setup.exe\" /S \t /log=x.log", {L"/S", L"/log=x.log"}},
        {L"setup.exe /dir=\"C:\\Program Files\\Orvandale\"",
         {L"/dir=C:\\Program Files\\Orvandale"}},
        {L"setup.exe \"/dir=D:\\表 ソ\" /check", {L"/dir=D:\\表 ソ", L"/check"}},
        {L"setup.exe \"\" x", {L"", L"x"}},
        {L"setup.exe a\\\\b \\\\server\\share", {L"a\\\\b", L"\\\\server\\share"}},
        // 2n backslashes before a quote: n of them, and the quote opens or closes.
        {L"setup.exe \"a\\\\\" b", {L"a\\", L"b"}},
        // 2n+1: n of them and a literal quote, which leaves the quoting as it was.
        {L"setup.exe /dir=\"C:\\x\\\" /quiet", {L"/dir=C:\\x\" /quiet"}},
        {L"setup.exe a\\\"b", {L"a\"b"}},
        {L"setup.exe \"a\"\"b\" c", {L"a\"b", L"c"}},
        {L"setup.exe \"unclosed quote", {L"unclosed quote"}},
        // The program's name follows no backslash rule and may end in one.
        {L"\"C:\\x\\\" /quiet", {L"/quiet"}},
        {L"C:\\x\\setup.exe\t/quiet", {L"/quiet"}},
    };
    for (const auto& [line, arguments] : cases) {
        EXPECT_EQ(platform::CommandLineArguments(line), arguments)
            << std::string(line.begin(), line.end());
    }
}

} // namespace
