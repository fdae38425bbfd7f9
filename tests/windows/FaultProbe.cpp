// A windowed program with the installer's end for an exception that escapes every handler
// (app/TerminateHandler.cpp), for FaultHandlerTest.cpp: writes the file its command line
// names, then lets an exception escape from wWinMain. Exits 3 should it ever go on.

#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/process/CommandLine.h"
#include "tests/support/Files.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments(GetCommandLineW());
    if (arguments.size() != 1) {
        return 2;
    }
    support::WriteBytes(arguments[0], "throwing\r\n");
    throw std::runtime_error("a fault nobody foresaw");
    return 3;
}
