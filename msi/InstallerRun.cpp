#include "msi/InstallerRun.h"

#include <algorithm>
#include <optional>
#include <windows.h>

#include "cli/ExitCode.h"
#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/text/DecimalText.h"

namespace msi {

namespace {

using cli::ExitCode;

// A busy list is tried up to twelve times, five seconds apart. Each run may wait up to five
// seconds at each of four places (ProgramTimeout's comment) before it ends busy: twelve runs
// of some twenty seconds and eleven pauses of five, about five minutes in all.
constexpr int Runs = 12;
constexpr DWORD PauseMilliseconds = 5000;

// How often the action tells Windows Installer what it waits for, and so learns of a Cancel:
// a DLL action hears of it only in MsiProcessMessage's answer.
constexpr DWORD TellPeriod = 1000;

// How long an ended program is given to be gone: TerminateProcess only starts its end, which
// waits for its pending I/O.
constexpr DWORD EndWait = 30000;

// How a run ended.
enum class TEnd { Exited, TimedOut, Cancelled };

struct TRun {
    TEnd end = TEnd::Exited;
    DWORD code = static_cast<DWORD>(ExitCode::Unexpected);
};

// Ends the program and waits for it to be gone.
void End(HANDLE process) {
    TerminateProcess(process, static_cast<UINT>(ExitCode::Unexpected));
    WaitForSingleObject(process, EndWait);
}

unsigned long SecondsSince(ULONGLONG start) {
    return static_cast<unsigned long>((GetTickCount64() - start) / 1000);
}

// Runs the program once, telling how long it has run about once a second (tell: false when the
// user cancelled), for at most timeout milliseconds.
TRun RunOnce(const std::wstring& program, std::wstring commandLine, DWORD timeout,
             const std::function<bool(unsigned long seconds)>& tell) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        throw platform::SystemError("Cannot start the installed program", GetLastError());
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG waited = GetTickCount64() - start;
        if (waited >= timeout) {
            End(process.Get());
            return {TEnd::TimedOut};
        }
        const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(TellPeriod, timeout - waited));
        if (WaitForSingleObject(process.Get(), slice) != WAIT_TIMEOUT) {
            break;
        }
        if (!tell(SecondsSince(start))) {
            End(process.Get());
            return {TEnd::Cancelled};
        }
    }
    TRun run;
    if (!GetExitCodeProcess(process.Get(), &run.code)) {
        throw platform::SystemError("Cannot read the program's exit code", GetLastError());
    }
    return run;
}

// Pauses between two runs, telling how long is left about once a second; false when the user
// cancelled.
bool Pause(const std::function<bool(unsigned long secondsLeft)>& tell) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const ULONGLONG paused = GetTickCount64() - start;
        if (paused >= PauseMilliseconds) {
            return true;
        }
        if (!tell((PauseMilliseconds - paused + 500) / 1000)) {
            return false;
        }
        Sleep(static_cast<DWORD>(std::min<ULONGLONG>(TellPeriod, PauseMilliseconds - paused)));
    }
}

std::wstring CodeText(DWORD code) {
    return L"exit code " + platform::WideDecimal(code) + L": " +
           std::wstring(cli::ExitCodeMeaning(static_cast<ExitCode>(code)));
}

// Exit code 8 leaves the learning file switched on; only the program's own log is missing.
bool Succeeded(DWORD code) {
    return code == static_cast<DWORD>(ExitCode::Installed) ||
           code == static_cast<DWORD>(ExitCode::LogNotWritten);
}

unsigned int Cancelled(const TInstallerTalk& talk, bool programEnded) {
    talk.Log(programEnded ? L"the installation was cancelled; the program was ended"
                          : L"the installation was cancelled");
    return ERROR_INSTALL_USEREXIT;
}

} // namespace

unsigned int RunProgram(const TActionData& data, unsigned long timeout, TLanguage language,
                        const TInstallerTalk& talk) {
    const std::wstring commandLine = QuietCommandLine(data);
    std::optional<DWORD> lastCode;
    for (int run = 1;; ++run) {
        const auto tell = [&](unsigned long seconds) {
            return talk.Tell(RunningText(language, run, Runs, seconds));
        };
        if (!tell(0)) {
            return Cancelled(talk, false);
        }
        talk.Log(L"running " + commandLine);
        const TRun ran = RunOnce(data.Program, commandLine, timeout, tell);
        if (ran.end == TEnd::Cancelled) {
            return Cancelled(talk, true);
        }
        if (ran.end == TEnd::TimedOut) {
            talk.Log(L"the program did not end within " + platform::WideDecimal(timeout / 1000) +
                     L" seconds; it was ended");
            lastCode.reset();
            break;
        }
        lastCode = ran.code;
        talk.Log(CodeText(ran.code));
        if (Succeeded(ran.code)) {
            return ERROR_SUCCESS;
        }
        if (ran.code != static_cast<DWORD>(ExitCode::Busy) || run == Runs) {
            break;
        }
        talk.Log(L"the list is busy; trying again in " +
                 platform::WideDecimal(PauseMilliseconds / 1000) + L" seconds (attempt " +
                 platform::WideDecimal(run + 1) + L" of " + platform::WideDecimal(Runs) + L")");
        if (!Pause([&](unsigned long secondsLeft) {
                return talk.Tell(PauseText(language, run + 1, Runs, secondsLeft));
            })) {
            return Cancelled(talk, false);
        }
    }
    talk.Log(L"the learning file was not switched on; the installation fails and is rolled back. "
             L"The program's log: " +
             data.LogFile);
    talk.Fail(NotSwitchedOnText(language, lastCode, timeout / 1000, data.LogFile));
    return ERROR_INSTALL_FAILURE;
}

} // namespace msi
