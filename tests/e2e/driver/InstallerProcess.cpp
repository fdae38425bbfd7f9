#include "tests/e2e/driver/InstallerProcess.h"

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Poll.h"

namespace e2e {

InstallerProcess::InstallerProcess(const std::wstring& exe, const std::wstring& currentFolder) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        currentFolder.c_str(), &startup, &started)) {
        throw Failure("cannot start " + Utf8(exe) + ": error " + std::to_string(GetLastError()));
    }
    Handle thread(started.hThread);
    process_ = Handle(started.hProcess);
    id_ = started.dwProcessId;
}

InstallerProcess::~InstallerProcess() {
    if (!ExitCode()) {
        TerminateProcess(process_.Get(), 1);
        WaitForSingleObject(process_.Get(), PatientWait);
    }
}

std::optional<DWORD> InstallerProcess::ExitCode() const {
    if (WaitForSingleObject(process_.Get(), 0) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.Get(), &code);
    return code;
}

DWORD InstallerProcess::WaitForExit() const {
    if (WaitForSingleObject(process_.Get(), PatientWait) != WAIT_OBJECT_0) {
        throw Failure("timed out waiting for the installer to end");
    }
    return *ExitCode();
}

} // namespace e2e
