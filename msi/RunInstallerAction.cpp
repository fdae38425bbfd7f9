// The package's deferred custom action: runs the installed Orvandale_FileInstaller.exe /quiet,
// as the installation's own account (SYSTEM), and fails the installation, which rolls its files
// back, when the program does not switch the learning file on (msi::RunProgram). Each run's exit
// code and its meaning go into the installation's log.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "msi/ActionData.h"
#include "msi/InstallerLog.h"
#include "msi/InstallerRun.h"
#include "platform/base/Error.h"
#include "platform/text/Encoding.h"

extern "C" UINT __stdcall RunInstaller(MSIHANDLE install) {
    try {
        const msi::TActionData data =
            msi::ReadActionData(msi::Property(install, L"CustomActionData"));
        return msi::RunProgram(data, msi::ProgramTimeout, [install](const std::wstring& text) {
            msi::LogLine(install, text);
        });
    } catch (const platform::Error& error) {
        msi::LogLine(install, L"Error: " + platform::WideFromShiftJis(error.what()));
    } catch (const std::exception&) {
        msi::LogLine(install, L"Error: unexpected failure");
    }
    return ERROR_INSTALL_FAILURE;
}
