// A program that never ends by itself, standing for an installer that hangs (a box nobody can
// answer, in session 0), for InstallerRunTest.cpp: started as the installer is, with /quiet
// and "/log=FILE", it writes its process id and a line break to FILE, then waits for ever.
// FILE appears whole: the id is written beside it and then renamed, so that the test never
// opens it while it is still being written (and refused its sharing).

#include <string>
#include <vector>

#include <windows.h>

#include "platform/process/CommandLine.h"
#include "tests/support/Files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring logSwitch = L"/log=";
    for (const std::wstring& argument : platform::CommandLineArguments(GetCommandLineW())) {
        if (argument.starts_with(logSwitch)) {
            const std::wstring file = argument.substr(logSwitch.size());
            support::WriteBytes(file + L".partial", std::to_string(GetCurrentProcessId()) + "\r\n");
            MoveFileExW((file + L".partial").c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    }
    WaitForSingleObject(GetCurrentProcess(), INFINITE);
    return 0;
}
