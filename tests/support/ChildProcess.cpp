#include "tests/support/ChildProcess.h"

#include <utility>

namespace support {

namespace {

// How long, in milliseconds, ending a program that still runs may take.
constexpr DWORD EndingWait = 30000;

} // namespace

ChildProcess::ChildProcess(const std::wstring& exe, const std::wstring& currentFolder,
                           const std::wstring& arguments, HANDLE output, DWORD creationFlags,
                           HANDLE token)
    : started_(StartProcess(exe, currentFolder, arguments, output, creationFlags, token)) {}

ChildProcess::ChildProcess(StartedProcess started) : started_(std::move(started)) {}

ChildProcess::~ChildProcess() {
    if (!ExitCode()) {
        TerminateProcess(Get(), 1);
        WaitForSingleObject(Get(), EndingWait);
    }
}

std::optional<DWORD> ChildProcess::ExitCode() const {
    return WaitForExit(0);
}

std::optional<DWORD> ChildProcess::WaitForExit(DWORD limit) const {
    if (WaitForSingleObject(Get(), limit) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(Get(), &code);
    return code;
}

} // namespace support
