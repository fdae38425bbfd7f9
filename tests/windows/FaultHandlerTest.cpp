// The installer's end for an exception that escapes every handler (app/TerminateHandler.cpp),
// through a windowed program built with it, fault_probe.exe (FaultProbe.cpp). Run as SYSTEM the
// installer lives in session 0, where nobody can see or answer a box: a fault must end it at once
// and show nothing, or the MSI, msiexec and the PC's start-up wait for it for ever.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/process/ExecutableFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/Poll.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSearch.h"

namespace {

constexpr DWORD UnexpectedFailure = 1;

bool ShowsAWindow(DWORD processId) {
    for (const HWND window : support::TopLevelWindows(processId)) {
        if (IsWindowVisible(window)) {
            return true;
        }
    }
    return false;
}

TEST(FaultHandlerTest, AnEscapedExceptionEndsTheProgramAtOnceWithoutABox) {
    const support::TestFolder folder;
    const std::wstring thrown = folder / L"throwing.txt";
    const support::ChildProcess probe(platform::ExecutableFolder() + L"\\fault_probe.exe",
                                      folder.Path(), L"\"" + thrown + L"\"");
    ASSERT_TRUE(support::PollUntil([&] { return support::IsFile(thrown) || probe.ExitCode(); }))
        << "the probe did not get to its throw";
    bool shown = false;
    const auto ended = support::PollUntil(
        [&] {
            shown = shown || ShowsAWindow(probe.Id());
            return probe.ExitCode();
        },
        1000, 5);
    EXPECT_FALSE(shown) << "a window of the probe showed";
    ASSERT_TRUE(ended) << "the probe still ran a second after its throw";
    EXPECT_EQ(*ended, UnexpectedFailure);
}

} // namespace
