// What the MSI's custom action does with its data (msi/InstallerRun.cpp), against a stand-in
// for the installed program that never ends, never_ending.exe (NeverEnding.cpp), with a short
// timeout in place of the action's ten minutes.

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "msi/InstallerRun.h"
#include "platform/base/FileHandle.h"
#include "platform/process/ExecutableFolder.h"
#include "tests/support/Files.h"
#include "tests/support/Poll.h"
#include "tests/support/TestFolder.h"
#include "tests/support/Utf8.h"

namespace {

constexpr unsigned long ShortTimeout = 2000;
constexpr unsigned int InstallFailure = 1603;

bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& line) {
    for (const std::wstring& logged : lines) {
        if (logged == line) {
            return true;
        }
    }
    return false;
}

// A program that hangs is ended once the timeout is up, and the installation fails, saying why
// in the installation's log; it is not run again.
TEST(InstallerRunTest, AProgramThatNeverEndsIsEndedAndTheInstallationFails) {
    const support::TestFolder folder;
    msi::TActionData data;
    data.Program = platform::ExecutableFolder() + L"\\never_ending.exe";
    data.LogFile = folder / L"started.txt";
    std::vector<std::wstring> lines;
    std::optional<unsigned int> result;
    // Joined however the test ends, so that a failure is reported, not the whole run ended.
    std::jthread action([&] {
        result = msi::RunProgram(data, ShortTimeout, [&](auto& line) { lines.push_back(line); });
    });

    // The stand-in, held open to see it end.
    platform::KernelHandle standIn;
    support::PollUntil([&] {
        if (support::IsFile(data.LogFile)) {
            const std::string id = support::ReadBytes(data.LogFile);
            if (id.ends_with("\r\n")) {
                standIn = platform::KernelHandle(OpenProcess(
                    SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, std::stoul(id)));
            }
        }
        return static_cast<bool>(standIn);
    });
    const ULONGLONG opened = GetTickCount64();
    action.join();
    const ULONGLONG waited = GetTickCount64() - opened;

    ASSERT_TRUE(standIn) << "the stand-in did not start";
    EXPECT_EQ(WaitForSingleObject(standIn.Get(), 0), WAIT_OBJECT_0) << "the stand-in still runs";
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, InstallFailure);
    EXPECT_LT(waited, ShortTimeout + 5000) << "the action waited past its timeout";
    EXPECT_TRUE(HasLine(lines, L"the program did not end within 2 seconds; it was ended"));
    EXPECT_TRUE(HasLine(lines, L"the learning file was not switched on; the installation fails "
                               L"and is rolled back. The program's log: " +
                                   data.LogFile));
    size_t runs = 0;
    for (const std::wstring& line : lines) {
        runs += line.starts_with(L"running ") ? 1 : 0;
    }
    EXPECT_EQ(runs, 1u) << "a hung program run again";
}

} // namespace
