// Stands for the console window an administrator types a command into: starts a program,
// handing it no handle, not even standard ones, waits for it to end, and writes what the console
// then shows to a file (UTF-8, one line a row, trailing blanks dropped). Exits with the program's
// exit code, or 255 when it cannot do its part.
//
//   console_parent OUTPUT COMMANDLINE

#include <string>
#include <windows.h>

#include "platform/base/FileHandle.h"
#include "platform/text/Encoding.h"
#include "tests/support/ConsoleText.h"

namespace {

constexpr DWORD Failed = 255;
constexpr DWORD Limit = 60000;

DWORD Run(const std::wstring& output, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles at all, as Windows gives a program of the Windows subsystem: it has
    // to find the console itself.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return Failed;
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    DWORD code = Failed;
    if (WaitForSingleObject(process.Get(), Limit) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &code)) {
        TerminateProcess(process.Get(), Failed);
        return Failed;
    }
    const std::string text = platform::Utf8FromWide(support::ConsoleText());
    const platform::FileHandle file =
        platform::OpenFileHandle(output, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    if (!file ||
        !WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        return Failed;
    }
    return code;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    if (count != 3) {
        return Failed;
    }
    return static_cast<int>(Run(arguments[1], arguments[2]));
}
