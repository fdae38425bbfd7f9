// The program: the learning-file installer of Orvandale.
#include <windows.h>

#include "cli/QuietInstall.h"
#include "cli/Switches.h"
#include "core/FailureHints.h"
#include "platform/controls/Application.h"
#include "platform/process/CommandLine.h"
#include "platform/process/DllSearch.h"
#include "platform/process/UnhandledFault.h"
#include "ui/Orvandale_FileInstallerUnit.h"

namespace {

// The installer window, as a double-click starts it.
int RunWindow() {
    platform::TApplication& application = platform::Application();
    application.Initialize();
    application.ExceptionHint = [](const std::exception& error) {
        return std::string(core::FailureHintFor(error));
    };
    try {
        application.CreateForm(ui::Orvandale_FileInstallerForm);
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
    application.Run();
    ui::Orvandale_FileInstallerForm.reset();
    return 0;
}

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
    return RunWindow();
}
