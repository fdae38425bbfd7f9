#pragma once

#include <optional>
#include <string>
#include <windows.h>

#include "tests/support/StartProcess.h"

namespace support {

// A program that a test program started. One still running when this object ends is ended,
// so that a failed test leaves no program behind.
class ChildProcess {
public:
    // Starts exe as StartProcess does, with the same arguments.
    ChildProcess(const std::wstring& exe, const std::wstring& currentFolder,
                 const std::wstring& arguments = {}, HANDLE output = nullptr,
                 DWORD creationFlags = 0, HANDLE token = nullptr);
    // Takes over a program started otherwise.
    explicit ChildProcess(StartedProcess started);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD Id() const { return started_.id; }
    HANDLE Get() const { return started_.process.Get(); }

    // The exit code once the program has ended, or nothing while it runs.
    std::optional<DWORD> ExitCode() const;

    // Waits at most limit milliseconds for the program to end by itself and returns its exit
    // code; nothing when it still runs.
    std::optional<DWORD> WaitForExit(DWORD limit) const;

private:
    StartedProcess started_;
};

} // namespace support
