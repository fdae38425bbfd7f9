// The installer's ends for a fault, through a windowed program built with them, fault_probe.exe
// (FaultProbe.cpp): an exception that escapes every handler (app/TerminateHandler.cpp), and a
// structured exception that nothing handles (platform::EndOnUnhandledFault), here an access
// violation. Run as SYSTEM the installer lives in session 0, where nobody can see or answer a
// box: a fault must end it at once and show nothing, or the MSI, msiexec and the PC's start-up
// wait for it for ever; and the log must say why it ended.

#include <optional>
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

// Starts the probe with arguments (the file it writes before its fault first), waits for that
// file, then for its end: within a second, with no window of it meanwhile. The exit code, or
// nothing when it did not end.
std::optional<DWORD> FaultOfProbe(const support::TestFolder& folder, const std::wstring& started,
                                  const std::wstring& arguments) {
    const support::ChildProcess probe(platform::ExecutableFolder() + L"\\fault_probe.exe",
                                      folder.Path(), arguments);
    EXPECT_TRUE(support::PollUntil([&] { return support::IsFile(started) || probe.ExitCode(); }))
        << "the probe did not get to its fault";
    bool shown = false;
    const auto ended = support::PollUntil(
        [&] {
            shown = shown || ShowsAWindow(probe.Id());
            return probe.ExitCode();
        },
        1000, 5);
    EXPECT_FALSE(shown) << "a window of the probe showed";
    EXPECT_TRUE(ended) << "the probe still ran a second after its fault";
    return ended;
}

std::wstring Quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

TEST(FaultHandlerTest, AnEscapedExceptionEndsTheProgramAtOnceWithoutABox) {
    const support::TestFolder folder;
    const std::wstring thrown = folder / L"throwing.txt";
    EXPECT_EQ(FaultOfProbe(folder, thrown, L"throw " + Quoted(thrown)), UnexpectedFailure);
}

// Without the filter an access violation ends the program with 0xC0000005 (under Wine after
// its debugger's report), and the log's lines, which wait in memory until the run's end, are
// lost. A log that may still be a file the run reads (the list, before the run knows its path)
// gets nothing written.
TEST(FaultHandlerTest, AnAccessViolationEndsTheProgramWithExitCode1AndALogLine) {
    struct Case {
        const wchar_t* reads;
        bool logged;
    };
    for (const Case& c : {Case{L"checked", true}, Case{L"unchecked", false}}) {
        SCOPED_TRACE(c.reads);
        const support::TestFolder folder;
        const std::wstring faulting = folder / L"faulting.txt";
        const std::wstring log = folder / L"run.log";
        EXPECT_EQ(FaultOfProbe(folder, faulting,
                               L"access-violation " + Quoted(faulting) + L" " + Quoted(log) + L" " +
                                   c.reads),
                  UnexpectedFailure);
        const std::string written = support::IsFile(log) ? support::ReadBytes(log) : "";
        if (!c.logged) {
            EXPECT_EQ(written, "") << "a log that may be the list was written";
            continue;
        }
        EXPECT_NE(written.find("  Before the fault\r\n"), std::string::npos) << written;
        const std::string line = "  Error: unhandled exception 0xC0000005 at 0x";
        const std::size_t at = written.find(line);
        ASSERT_NE(at, std::string::npos) << written;
        EXPECT_TRUE(written.ends_with("; exit code 1: unexpected failure\r\n")) << written;
        EXPECT_EQ(written.find("\r\n", at), written.size() - 2) << "not the last line: " << written;
    }
}

} // namespace
