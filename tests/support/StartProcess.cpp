#include "tests/support/StartProcess.h"

#include "tests/support/Utf8.h"

namespace support {

StartFailure::StartFailure(const std::wstring& exe, DWORD code)
    : Failure("cannot start " + Utf8(exe) + ": error " + std::to_string(code)), code_(code) {}

StartedProcess StartProcessOnce(const std::wstring& exe, const std::wstring& currentFolder,
                                const std::wstring& arguments, HANDLE output, DWORD creationFlags,
                                HANDLE token) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output != nullptr) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
    }
    PROCESS_INFORMATION started{};
    const bool made =
        token != nullptr
            ? CreateProcessAsUserW(token, exe.c_str(), commandLine.data(), nullptr, nullptr,
                                   output != nullptr, creationFlags, nullptr, currentFolder.c_str(),
                                   &startup, &started)
            : CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, output != nullptr,
                             creationFlags, nullptr, currentFolder.c_str(), &startup, &started);
    if (!made) {
        throw StartFailure(exe, GetLastError());
    }
    const platform::KernelHandle thread(started.hThread);
    return {platform::KernelHandle(started.hProcess), started.dwProcessId};
}

StartedProcess StartProcess(const std::wstring& exe, const std::wstring& currentFolder,
                            const std::wstring& arguments, HANDLE output, DWORD creationFlags,
                            HANDLE token) {
    for (int attempt = 1;; ++attempt) {
        try {
            return StartProcessOnce(exe, currentFolder, arguments, output, creationFlags, token);
        } catch (const StartFailure& failure) {
            if (failure.Code() != ERROR_INTERNAL_ERROR || attempt == 3) {
                throw;
            }
        }
    }
}

} // namespace support
