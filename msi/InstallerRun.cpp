#include "msi/InstallerRun.h"

#include <optional>
#include <windows.h>

#include "cli/ExitCode.h"
#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/text/DecimalText.h"

namespace msi {

namespace {

using cli::ExitCode;

// A busy list is tried up to twelve times, five seconds apart; with the program's own wait of up
// to five seconds a run, for about two minutes in all.
constexpr int Attempts = 12;
constexpr DWORD PauseMilliseconds = 5000;

// How long an ended program is given to be gone.
constexpr DWORD EndWait = 30000;

// The program's exit code, or nothing when it ran for longer than timeout and was ended.
std::optional<DWORD> RunOnce(const std::wstring& program, std::wstring commandLine, DWORD timeout) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        throw platform::SystemError("Cannot start the installed program", GetLastError());
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    if (WaitForSingleObject(process.Get(), timeout) == WAIT_TIMEOUT) {
        TerminateProcess(process.Get(), static_cast<UINT>(ExitCode::Unexpected));
        WaitForSingleObject(process.Get(), EndWait);
        return std::nullopt;
    }
    DWORD code = static_cast<DWORD>(ExitCode::Unexpected);
    if (!GetExitCodeProcess(process.Get(), &code)) {
        throw platform::SystemError("Cannot read the program's exit code", GetLastError());
    }
    return code;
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

} // namespace

unsigned int RunProgram(const TActionData& data, unsigned long timeout,
                        const std::function<void(const std::wstring&)>& log) {
    const std::wstring commandLine = QuietCommandLine(data);
    for (int attempt = 1;; ++attempt) {
        log(L"running " + commandLine);
        const std::optional<DWORD> code = RunOnce(data.Program, commandLine, timeout);
        if (!code) {
            log(L"the program did not end within " + platform::WideDecimal(timeout / 1000) +
                L" seconds; it was ended");
            break;
        }
        log(CodeText(*code));
        if (Succeeded(*code)) {
            return ERROR_SUCCESS;
        }
        if (*code != static_cast<DWORD>(ExitCode::Busy) || attempt == Attempts) {
            break;
        }
        log(L"the list is busy; trying again in " +
            platform::WideDecimal(PauseMilliseconds / 1000) + L" seconds (attempt " +
            platform::WideDecimal(attempt + 1) + L" of " + platform::WideDecimal(Attempts) + L")");
        Sleep(PauseMilliseconds);
    }
    log(L"the learning file was not switched on; the installation fails and is rolled back. "
        L"The program's log: " +
        data.LogFile);
    return ERROR_INSTALL_FAILURE;
}

} // namespace msi
