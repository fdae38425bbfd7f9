#include <gtest/gtest.h>

#include <vector>

#include "msi/ActionData.h"
#include "platform/base/Error.h"
#include "platform/process/CommandLine.h"

namespace {

// Each value comes back whole, as the program reads its command line.
TEST(MsiActionDataTest, AQuotedArgumentReadsBackAsItWas) {
    const std::vector<std::wstring> values = {
        L"",
        L"plain",
        L"C:\\Program Files\\Orvandale",
        L"D:\\Apps\\Orvandale\\",
        L"\\\\server\\share\\",
        L"a\"b",
        L"a\\\"b",
        L"a\\\\\"b\\\\",
        L"\t tab and spaces ",
        L"C:\\ユーザー\\表ソ\\ログ.txt",
    };
    for (const std::wstring& value : values) {
        const std::vector<std::wstring> read =
            platform::CommandLineArguments(L"program.exe " + msi::QuotedArgument(value));
        ASSERT_EQ(read.size(), 1u) << msi::QuotedArgument(value).size();
        EXPECT_EQ(read[0], value);
    }
}

TEST(MsiActionDataTest, TheCommandLineHasTheSwitchesOfTheFieldsGiven) {
    struct Case {
        std::wstring data;
        std::vector<std::wstring> arguments;
    };
    const std::vector<Case> cases = {
        {L"C:\\P F\\TT\\Orvandale_FileInstaller.exe|D:\\Apps\\Orvandale\\|C:\\P F\\TT\\install.log",
         {L"/quiet", L"/dir=D:\\Apps\\Orvandale\\", L"/log=C:\\P F\\TT\\install.log"}},
        {L"C:\\P F\\TT\\Orvandale_FileInstaller.exe||C:\\log.txt",
         {L"/quiet", L"/log=C:\\log.txt"}},
        {L"C:\\P F\\TT\\Orvandale_FileInstaller.exe||", {L"/quiet"}},
    };
    for (const Case& c : cases) {
        const std::wstring line = msi::QuietCommandLine(msi::ReadActionData(c.data));
        EXPECT_EQ(line.rfind(L"\"C:\\P F\\TT\\Orvandale_FileInstaller.exe\" ", 0), 0u);
        EXPECT_EQ(platform::CommandLineArguments(line), c.arguments);
    }
}

// A "|" in a property value would shift the fields: the program would get another /log= or
// /dir= than the administrator gave.
TEST(MsiActionDataTest, DataWithoutThreeFieldsOrAProgramIsRefused) {
    for (const std::wstring data : {L"C:\\p.exe|D:\\a|b|C:\\log.txt", L"C:\\p.exe|C:\\log.txt",
                                    L"C:\\p.exe", L"", L"|D:\\Apps|C:\\log.txt"}) {
        EXPECT_THROW(msi::ReadActionData(data), platform::Error);
    }
}

} // namespace
