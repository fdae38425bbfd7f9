// The package's deferred custom action: runs the installed Orvandale_FileInstaller.exe /quiet,
// as the installation's own account (SYSTEM), and fails the installation, which rolls its files
// back, when the program does not switch the learning file on. A busy list is tried again for a
// while. Each run's exit code and its meaning go into the installation's log.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "cli/ExitCode.h"
#include "msi/ActionData.h"
#include "msi/InstallerLog.h"
#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/text/DecimalText.h"
#include "platform/text/Encoding.h"

namespace {

using cli::ExitCode;

// A busy list is tried up to twelve times, five seconds apart; with the program's own wait of up
// to five seconds a run, for about two minutes in all.
constexpr int Attempts = 12;
constexpr DWORD PauseMilliseconds = 5000;

DWORD RunOnce(const std::wstring& program, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
        throw platform::SystemError("Cannot start the installed program", GetLastError());
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    WaitForSingleObject(process.Get(), INFINITE);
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

UINT Run(MSIHANDLE install) {
    const msi::TActionData data = msi::ReadActionData(msi::Property(install, L"CustomActionData"));
    const std::wstring commandLine = msi::QuietCommandLine(data);
    for (int attempt = 1;; ++attempt) {
        msi::LogLine(install, L"running " + commandLine);
        const DWORD code = RunOnce(data.Program, commandLine);
        msi::LogLine(install, CodeText(code));
        if (Succeeded(code)) {
            return ERROR_SUCCESS;
        }
        if (code != static_cast<DWORD>(ExitCode::Busy) || attempt == Attempts) {
            break;
        }
        msi::LogLine(install, L"the list is busy; trying again in " +
                                  platform::WideDecimal(PauseMilliseconds / 1000) +
                                  L" seconds (attempt " + platform::WideDecimal(attempt + 1) +
                                  L" of " + platform::WideDecimal(Attempts) + L")");
        Sleep(PauseMilliseconds);
    }
    msi::LogLine(install, L"the learning file was not switched on; the installation fails and "
                          L"is rolled back. The program's log: " +
                              data.LogFile);
    return ERROR_INSTALL_FAILURE;
}

} // namespace

extern "C" UINT __stdcall RunInstaller(MSIHANDLE install) {
    try {
        return Run(install);
    } catch (const platform::Error& error) {
        msi::LogLine(install, L"Error: " + platform::WideFromShiftJis(error.what()));
    } catch (const std::exception&) {
        msi::LogLine(install, L"Error: unexpected failure");
    }
    return ERROR_INSTALL_FAILURE;
}
