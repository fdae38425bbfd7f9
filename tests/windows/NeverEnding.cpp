// A program that never ends by itself, standing for an installer that hangs (a box nobody can
// answer, in session 0), for InstallerRunTest.cpp: started as the installer is, with /quiet
// and "/log=FILE", it writes its process id and a line break to FILE, then waits for ever.

#include <string>
#include <vector>

#include <windows.h>

#include "platform/process/CommandLine.h"
#include "tests/support/Files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring logSwitch = L"/log=";
    for (const std::wstring& argument : platform::CommandLineArguments(GetCommandLineW())) {
        if (argument.starts_with(logSwitch)) {
            support::WriteBytes(argument.substr(logSwitch.size()),
                                std::to_string(GetCurrentProcessId()) + "\r\n");
        }
    }
    WaitForSingleObject(GetCurrentProcess(), INFINITE);
    return 0;
}
