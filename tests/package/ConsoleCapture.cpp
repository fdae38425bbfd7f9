// Stands for cmd.exe or PowerShell running a console program in a console window whose code
// page is CODEPAGE (chcp): starts COMMANDLINE there with its standard output and error into a
// pipe, as a redirect with > or a PowerShell variable takes them ("pipe"), or on the console
// itself ("console"), waits for it to end, and writes to OUTPUT what it got: the pipe's bytes
// as they are, or the console's text in UTF-8. Exits with the program's exit code, or 255 when
// it cannot do its part.
//
//   console_capture pipe|console CODEPAGE OUTPUT COMMANDLINE

#include <string>
#include <windows.h>

#include "platform/base/FileHandle.h"
#include "platform/text/Encoding.h"
#include "tests/support/ConsoleText.h"

namespace {

constexpr DWORD Failed = 255;
constexpr DWORD Limit = 60000;

DWORD Run(bool toPipe, const std::wstring& output, std::wstring commandLine) {
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (toPipe && !CreatePipe(&reading, &writing, &inherited, 0)) {
        return Failed;
    }
    const platform::KernelHandle readEnd(reading);
    platform::KernelHandle writeEnd(writing);
    if (toPipe) {
        SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (toPipe) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writing;
        startup.hStdError = writing;
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return Failed;
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    writeEnd.Close();
    std::string got;
    if (toPipe) {
        char block[4096];
        DWORD read = 0;
        while (ReadFile(reading, block, sizeof block, &read, nullptr) && read > 0) {
            got.append(block, read);
        }
    }
    DWORD code = Failed;
    if (WaitForSingleObject(process.Get(), Limit) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.Get(), &code)) {
        TerminateProcess(process.Get(), Failed);
        return Failed;
    }
    if (!toPipe) {
        got = platform::Utf8FromWide(support::ConsoleText());
    }
    const platform::FileHandle file =
        platform::OpenFileHandle(output, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    if (!file ||
        !WriteFile(file.Get(), got.data(), static_cast<DWORD>(got.size()), &written, nullptr)) {
        return Failed;
    }
    return code;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    if (count != 5) {
        return Failed;
    }
    // A console of its own, as a console window has, in the code page asked for.
    FreeConsole();
    if (!AllocConsole() || !SetConsoleOutputCP(static_cast<UINT>(std::stoul(arguments[2])))) {
        return Failed;
    }
    return static_cast<int>(Run(std::wstring(arguments[1]) == L"pipe", arguments[3], arguments[4]));
}
