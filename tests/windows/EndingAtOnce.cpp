// A program that ends at once with the exit code that its "/dir=" names in place of a folder,
// standing for an installer that ends busy (1618) or fails, for InstallerRunTest.cpp: started
// as the installer is, with /quiet, "/dir=CODE" and "/log=FILE", it adds a line to FILE for
// each run, then ends.

#include <string>
#include <vector>

#include <windows.h>

#include "platform/process/CommandLine.h"
#include "tests/support/Files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring dirSwitch = L"/dir=";
    const std::wstring logSwitch = L"/log=";
    int code = 2;
    for (const std::wstring& argument : platform::CommandLineArguments(GetCommandLineW())) {
        if (argument.starts_with(dirSwitch)) {
            code = std::stoi(argument.substr(dirSwitch.size()));
        } else if (argument.starts_with(logSwitch)) {
            const std::wstring log = argument.substr(logSwitch.size());
            support::WriteBytes(log,
                                (support::IsFile(log) ? support::ReadBytes(log) : "") + "run\r\n");
        }
    }
    return code;
}
