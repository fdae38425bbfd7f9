#pragma once

#include <optional>
#include <string>
#include <windows.h>

#include "tests/e2e/driver/Poll.h"
#include "tests/support/StartProcess.h"

namespace e2e {

// One run of the installer. A run still going when this object ends is terminated, so that a
// failed scenario leaves no installer behind.
class InstallerProcess {
public:
    // Starts exe with currentFolder as its current folder, with arguments and, when given, an
    // inheritable handle as its standard output (see support::StartProcess).
    InstallerProcess(const std::wstring& exe, const std::wstring& currentFolder,
                     const std::wstring& arguments = {}, HANDLE output = nullptr);
    ~InstallerProcess();
    InstallerProcess(const InstallerProcess&) = delete;
    InstallerProcess& operator=(const InstallerProcess&) = delete;

    DWORD Id() const { return started_.id; }
    HANDLE Get() const { return started_.process.Get(); }

    // The exit code once the process has ended, or nothing while it runs.
    std::optional<DWORD> ExitCode() const;

    // Waits for the process to end by itself and returns its exit code; fails when it
    // does not end within limit milliseconds.
    DWORD WaitForExit(DWORD limit = PatientWait) const;

private:
    support::StartedProcess started_;
};

} // namespace e2e
