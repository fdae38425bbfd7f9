// A windowed program with the installer's ends for a fault (app/TerminateHandler.cpp for an
// escaped C++ exception, platform::EndOnUnhandledFault for a structured one), for
// FaultHandlerTest.cpp. Set up as the installer's entry sets them up, it writes the file its
// command line names, then:
//   throw FILE                          lets a C++ exception escape from wWinMain;
//   access-violation FILE LOG checked   writes through a null pointer, with a run's log on LOG
//                                       (cli::TRunLog) whose reads are checked, as a quiet
//                                       run's are once it knows the list's path;
//   access-violation FILE LOG unchecked the same before that.
// Exits 3 should it ever go on, 2 on a command line it does not know.

#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

#include "cli/ExitCode.h"
#include "cli/RunLog.h"
#include "platform/process/CommandLine.h"
#include "platform/process/UnhandledFault.h"
#include "tests/support/Files.h"

namespace {

void WriteThroughNull() {
    volatile int* const nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::EndOnUnhandledFault(static_cast<unsigned>(cli::ExitCode::Unexpected));
    const std::vector<std::wstring> arguments = platform::CommandLineArguments(GetCommandLineW());
    if (arguments.size() == 2 && arguments[0] == L"throw") {
        support::WriteBytes(arguments[1], "throwing\r\n");
        throw std::runtime_error("a fault nobody foresaw");
    }
    if (arguments.size() == 4 && arguments[0] == L"access-violation") {
        cli::TRunLog log(arguments[2]);
        log.Line(L"Before the fault");
        if (arguments[3] == L"checked") {
            log.ReadsChecked();
        }
        support::WriteBytes(arguments[1], "faulting\r\n");
        WriteThroughNull();
        return 3;
    }
    return 2;
}
