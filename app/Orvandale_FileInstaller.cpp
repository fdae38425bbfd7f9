// The program: the learning-file installer of Orvandale.
#include <windows.h>

#include "cli/QuietInstall.h"
#include "cli/Switches.h"
#include "platform/process/CommandLine.h"
#include "platform/process/DllSearch.h"
#include "platform/process/UnhandledFault.h"
#include "ui/InstallerWindow.h"

namespace {

// The switches for a run without a window; the window's run reads none.
cli::TSwitches Switches() {
    return cli::ReadSwitches(platform::CommandLineArguments(GetCommandLineW()));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // A fault ends the program as a C++ exception that escapes does (TerminateHandler.cpp):
    // exit code 1, no box; without a window, after a last line in the log.
    platform::EndOnUnhandledFault(static_cast<unsigned>(cli::ExitCode::Unexpected));
    // Before anything can load a DLL: never from the folder the program was started in.
    platform::RestrictDllSearchToSystem32();
    try {
        const cli::TSwitches switches = Switches();
        if (switches.Mode != cli::TRunMode::Window) {
            return static_cast<int>(cli::RunWithoutWindow(switches));
        }
    } catch (...) {
        // Without a window nothing may show a box, not even for a failure nobody foresaw.
        return static_cast<int>(cli::ExitCode::Unexpected);
    }
    return ui::RunInstallerWindow();
}
