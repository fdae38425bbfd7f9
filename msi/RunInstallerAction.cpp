// The package's deferred custom action: runs the installed Orvandale_FileInstaller.exe /quiet,
// as the installation's own account (SYSTEM), and fails the installation, which rolls its files
// back, when the program does not switch the learning file on (msi::RunProgram). Each run's exit
// code and its meaning go into the installation's log; the reason for a failure is an error
// message as well, which a full interface shows; while it waits the action says so as its
// action data, and a Cancel ends the program and the installation (1602).

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "msi/ActionData.h"
#include "msi/InstallerLog.h"
#include "msi/InstallerRun.h"
#include "platform/base/Error.h"
#include "platform/text/Encoding.h"

extern "C" UINT __stdcall RunInstaller(MSIHANDLE install) {
    const msi::TLanguage language = msi::DisplayLanguage();
    msi::TInstallerTalk talk;
    talk.Log = [install](const std::wstring& text) { msi::LogLine(install, text); };
    talk.Fail = [install](const std::wstring& text) { msi::ShowError(install, text); };
    talk.Tell = [install](const std::wstring& text) { return msi::ShowActionData(install, text); };
    std::wstring error = L"unexpected failure";
    try {
        const msi::TActionData data =
            msi::ReadActionData(msi::Property(install, L"CustomActionData"));
        return msi::RunProgram(data, msi::ProgramTimeout, language, talk);
    } catch (const platform::Error& failure) {
        error = platform::WideFromShiftJis(failure.what());
    } catch (const std::exception&) {
    }
    talk.Log(L"Error: " + error);
    talk.Fail(msi::ActionFailedText(language, error));
    return ERROR_INSTALL_FAILURE;
}
