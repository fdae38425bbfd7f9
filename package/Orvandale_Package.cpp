// The package command: makes the folder, the zip and the MSI that a publisher ships.
#include <windows.h>

#include "package/Interruption.h"
#include "package/Language.h"
#include "package/Options.h"
#include "package/Package.h"
#include "package/Plan.h"
#include "package/Usage.h"
#include "platform/process/CommandLine.h"
#include "platform/process/ConsoleOutput.h"
#include "platform/process/DllSearch.h"
#include "platform/text/Encoding.h"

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

} // namespace

int wmain() {
    // Before anything can load a DLL: never from the folder the command was started in.
    platform::RestrictDllSearchToSystem32();
    const package::TLanguage language = package::UserLanguage();
    try {
        const package::TOptions options =
            package::ReadOptions(platform::CommandLineArguments(GetCommandLineW()));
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
        // The platform's own texts, in Shift-JIS, say what failed.
        const std::wstring what = platform::WideFromShiftJis(failure.what());
        Report(platform::TStandardStream::Error,
               L"Orvandale_Package: " +
                   package::TText{L"Unexpected failure (" + what + L"); no package was made.",
                                  L"予期しないエラーが発生しました (" + what +
                                      L")。パッケージは作成していません。"}
                       .In(language));
    }
    return Refused;
}
