// The program: the learning-file installer of Orvandale.
#include <windows.h>

#include "cli/QuietInstall.h"
#include "cli/Switches.h"
#include "platform/process/CommandLine.h"
#include "platform/process/DllSearch.h"
#include "ui/InstallerWindow.h"

namespace {

// The switches for a run without a window; the window's run reads none.
cli::TSwitches Switches() {
    return cli::ReadSwitches(platform::CommandLineArguments(GetCommandLineW()));
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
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
