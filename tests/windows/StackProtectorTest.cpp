// The installer's stack protector (app/StackProtector.cpp), through a program built with it,
// stack_guard_probe.exe (StackGuardProbe.cpp), started anew for each case.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/process/ExecutableFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Files.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr DWORD Patience = 30000;
constexpr DWORD OverrunExitCode = 0xC0000409; // STATUS_STACK_BUFFER_OVERRUN

std::optional<DWORD> RunProbe(const support::TestFolder& folder, const std::wstring& arguments) {
    const support::ChildProcess probe(platform::ExecutableFolder() + L"\\stack_guard_probe.exe",
                                      folder.Path(), arguments);
    return probe.WaitForExit(Patience);
}

struct Overrun {
    const char* name;
    std::wstring arguments;
};

// An overrun ends the program at once with Windows' own fail-fast status, whether the stack
// protector finds it on return or memcpy before it writes; the program does not go on (it
// would exit 3), and nothing waits for a click.
TEST(StackProtectorTest, AnOverrunEndsTheProgramAtOnce) {
    const support::TestFolder folder;
    const std::vector<Overrun> overruns = {
        {"64 bytes into 8 on the stack", L"stack 64"},
        {"memcpy of 16 bytes into 8", L"memcpy 16"},
    };
    for (const Overrun& overrun : overruns) {
        SCOPED_TRACE(overrun.name);
        EXPECT_EQ(RunProbe(folder, overrun.arguments), OverrunExitCode);
    }
    // Within bounds, nothing ends it: the same program goes on to its end.
    EXPECT_EQ(RunProbe(folder, L"stack 8"), 3u);
    EXPECT_EQ(RunProbe(folder, L"memcpy 8"), 3u);
}

// What the probe's guard starts as, before it is seeded.
constexpr unsigned long long Unseeded = 0xBB40E64E;

struct Guards {
    unsigned long long atStartUp; // the first protected constructor's
    unsigned long long inMain;    // wWinMain's
};

Guards GuardsOfOneStart(const support::TestFolder& folder, const std::wstring& name) {
    EXPECT_EQ(RunProbe(folder, L"guard \"" + (folder / name) + L"\""), 0u);
    const std::string text = support::ReadBytes(folder / name);
    size_t end = 0;
    const unsigned long long atStartUp = std::stoull(text, &end, 16);
    return {atStartUp, std::stoull(text.substr(end), nullptr, 16)};
}

// The guard is seeded before any protected function runs, so that every one of them finds the
// same guard, and anew at every start: neither the value it starts with nor the last start's.
TEST(StackProtectorTest, TheGuardIsSeededFirstAndAnewAtEveryStart) {
    const support::TestFolder folder;
    const Guards first = GuardsOfOneStart(folder, L"first.txt");
    const Guards second = GuardsOfOneStart(folder, L"second.txt");
    for (const Guards& guards : {first, second}) {
        EXPECT_EQ(guards.atStartUp, guards.inMain);
        EXPECT_NE(guards.inMain, Unseeded);
        EXPECT_NE(guards.inMain, 0u);
    }
    EXPECT_NE(first.inMain, second.inMain);
}

} // namespace
