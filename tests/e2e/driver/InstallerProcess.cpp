#include "tests/e2e/driver/InstallerProcess.h"

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Poll.h"

namespace e2e {

namespace {

support::StartedProcess Start(const std::wstring& exe, const std::wstring& currentFolder,
                              const std::wstring& arguments, HANDLE output) {
    try {
        return support::StartProcess(exe, currentFolder, arguments, output);
    } catch (const support::StartFailure& failure) {
        throw Failure(failure.what());
    }
}

} // namespace

InstallerProcess::InstallerProcess(const std::wstring& exe, const std::wstring& currentFolder,
                                   const std::wstring& arguments, HANDLE output)
    : started_(Start(exe, currentFolder, arguments, output)) {}

InstallerProcess::~InstallerProcess() {
    if (!ExitCode()) {
        TerminateProcess(Get(), 1);
        WaitForSingleObject(Get(), PatientWait);
    }
}

std::optional<DWORD> InstallerProcess::ExitCode() const {
    if (WaitForSingleObject(Get(), 0) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(Get(), &code);
    return code;
}

DWORD InstallerProcess::WaitForExit(DWORD limit) const {
    if (WaitForSingleObject(Get(), limit) != WAIT_OBJECT_0) {
        throw Failure("timed out waiting for the installer to end");
    }
    return *ExitCode();
}

} // namespace e2e
