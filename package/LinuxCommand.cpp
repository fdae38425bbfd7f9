// Runs a Linux command from under Wine, for scripts/package.sh's signing on Debian, and ends
// with the exit code the command wrote to a file: under Wine a Linux program's own exit code
// always reads 1.
//
//   linux_command.exe STATUS PROGRAM ARGUMENT...
//
// STATUS is the Windows path of a file that the command makes, in one step (a rename), holding
// its exit code as decimal text and a line break, as the last thing it does; PROGRAM a Linux
// program's Windows path (Z:\bin\bash). The rest of the command line goes to the program as it
// is. Under Wine the process of a Linux program ends for Windows as soon as it starts, so the
// command's end is the file's coming: polled for, for an hour at most (signing may wait for a
// time-stamp server, or for a token's PIN). Exits with 1, having started nothing, without STATUS
// and PROGRAM; with 1 when the command wrote no exit code in that time.
#include <string>
#include <windows.h>

#include "platform/base/FileHandle.h"
#include "platform/files/File.h"
#include "platform/process/CommandLine.h"

namespace {

// The command line after its first n arguments, as it was written.
std::wstring AfterArguments(std::wstring_view line, int n) {
    size_t at = 0;
    for (int argument = 0; argument <= n; ++argument) {
        while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) {
            ++at;
        }
        bool quoted = false;
        while (at < line.size() && (quoted || (line[at] != L' ' && line[at] != L'\t'))) {
            quoted = line[at] == L'"' ? !quoted : quoted;
            ++at;
        }
    }
    while (at < line.size() && (line[at] == L' ' || line[at] == L'\t')) {
        ++at;
    }
    return std::wstring(line.substr(at));
}

} // namespace

int wmain() {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments(GetCommandLineW());
    if (arguments.size() < 2) {
        return 1;
    }
    const std::wstring& status = arguments[0];
    DeleteFileW(status.c_str());
    std::wstring command = AfterArguments(GetCommandLineW(), 1);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return 1;
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    WaitForSingleObject(process.Get(), INFINITE);
    constexpr DWORD PatienceMilliseconds = 3600 * 1000;
    constexpr DWORD PollMilliseconds = 50;
    const ULONGLONG start = GetTickCount64();
    while (!platform::FileExists(status)) {
        if (GetTickCount64() - start > PatienceMilliseconds) {
            return 1;
        }
        Sleep(PollMilliseconds);
    }
    std::string written;
    try {
        written = platform::LoadFileContent(status);
    } catch (const platform::Error&) {
        return 1;
    }
    DeleteFileW(status.c_str());
    return written.rfind("0", 0) == 0 && (written.size() == 1 || written[1] == '\n') ? 0 : 1;
}
