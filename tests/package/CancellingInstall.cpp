// Installs an MSI as msiexec /qn would, with a user who presses Cancel while the package's
// custom action waits: the installer's messages come to this program (MsiSetExternalUIW), and
// the second action data of the custom action's own while the program runs is answered with
// IDCANCEL, as the Cancel button of a progress dialog answers it.
//
//   msi_cancel_driver.exe MSI LOG PROPERTIES
//
// Writes a verbose log to LOG, prints each action data of the custom action's on a line of its
// own ("told: ..."), then "result N" with what MsiInstallProductW returned. Exits 0 once it has
// printed that, 1 on a wrong command line.

#include <cstdio>
#include <string>
#include <windows.h>

#include <msi.h>

#include "tests/support/Utf8.h"

namespace {

// The custom action's action data while its program runs, in English (the other actions' name
// the program's file too).
constexpr wchar_t ActionDataMark[] =
    L"Orvandale_FileInstaller.exe is switching the learning file on";
constexpr int CancelAt = 2;

int told = 0;

int WINAPI Handle(void*, UINT type, LPCWSTR message) {
    if ((type & 0xFF000000) != INSTALLMESSAGE_ACTIONDATA || !message ||
        std::wstring(message).find(ActionDataMark) == std::wstring::npos) {
        // Not handled here: the installer goes on as without this program, and logs it.
        return 0;
    }
    std::printf("told: %s\n", support::Utf8(message).c_str());
    std::fflush(stdout);
    return ++told == CancelAt ? IDCANCEL : 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fputs("usage: msi_cancel_driver.exe MSI LOG PROPERTIES\n", stderr);
        return 1;
    }
    MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
    const DWORD everything =
        INSTALLLOGMODE_FATALEXIT | INSTALLLOGMODE_ERROR | INSTALLLOGMODE_WARNING |
        INSTALLLOGMODE_USER | INSTALLLOGMODE_INFO | INSTALLLOGMODE_RESOLVESOURCE |
        INSTALLLOGMODE_OUTOFDISKSPACE | INSTALLLOGMODE_ACTIONSTART | INSTALLLOGMODE_ACTIONDATA |
        INSTALLLOGMODE_COMMONDATA | INSTALLLOGMODE_PROPERTYDUMP | INSTALLLOGMODE_VERBOSE;
    MsiEnableLogW(everything, argv[2], 0);
    MsiSetExternalUIW(Handle, INSTALLLOGMODE_ACTIONDATA, nullptr);
    const UINT result = MsiInstallProductW(argv[1], argv[3]);
    std::printf("result %u\n", result);
    return 0;
}
