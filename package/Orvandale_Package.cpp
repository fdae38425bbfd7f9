// The package command: makes the folder, the zip and the MSI that a publisher ships.
#include <windows.h>

#include "package/Failure.h"
#include "package/Interruption.h"
#include "package/Language.h"
#include "package/Options.h"
#include "package/Package.h"
#include "package/PackageForm.h"
#include "package/Plan.h"
#include "package/Usage.h"
#include "platform/controls/Application.h"
#include "platform/process/CommandLine.h"
#include "platform/process/ConsoleOutput.h"
#include "platform/process/DllSearch.h"

namespace {

// Exit codes: the package was made (or the usage shown), or nothing was made.
constexpr int Made = 0;
constexpr int Refused = 1;

// Writes text, its lines ended by CR LF as Windows' own tools end them: to a console as it is,
// redirected to a file or a pipe in the console's code page, which is how cmd.exe and
// PowerShell read it.
void Report(platform::TStandardStream stream, const std::wstring& text) {
    std::wstring lines;
    for (const wchar_t character : text) {
        lines += character == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, character);
    }
    platform::TConsoleOutput(stream, platform::TRedirectedText::ConsoleCodePage).WriteLine(lines);
}

platform::TFormOwner<package::TPackageForm> packageForm;

// The window, for a start without arguments (a double-click in Explorer). The console Windows
// made for the command alone goes; one the command shares, a command prompt's, stays.
int RunWindow() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        FreeConsole();
    }
    platform::TApplication& application = platform::Application();
    application.Initialize();
    try {
        application.CreateForm(packageForm);
    } catch (const std::exception& error) {
        application.ShowException(error);
        return Refused;
    }
    application.Run();
    packageForm.reset();
    return Made;
}

} // namespace

int wmain() {
    // Before anything can load a DLL: never from the folder the command was started in.
    platform::RestrictDllSearchToSystem32();
    const std::vector<std::wstring> arguments = platform::CommandLineArguments(GetCommandLineW());
    if (arguments.empty()) {
        return RunWindow();
    }
    const package::TLanguage language = package::UserLanguage();
    try {
        const package::TOptions options = package::ReadOptions(arguments);
        if (options.help) {
            Report(platform::TStandardStream::Output, package::Usage().In(language));
            return Made;
        }
        package::CatchInterruption();
        Report(platform::TStandardStream::Output,
               package::MakePackage(package::CheckedPlan(options)).In(language));
        return Made;
    } catch (const package::TRefusal& refusal) {
        Report(platform::TStandardStream::Error,
               L"Orvandale_Package: " + refusal.Text().In(language));
    } catch (const std::exception& failure) {
        Report(platform::TStandardStream::Error,
               L"Orvandale_Package: " + package::UnexpectedFailure(failure).In(language));
    }
    return Refused;
}
