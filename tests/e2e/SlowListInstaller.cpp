// The installer with its window, as Orvandale_FileInstaller.exe runs it, on a list whose open
// answers as one on a slow or absent server does: it returns only once the end-to-end driver
// lets it go (by setting the event SlowListOpenEvent, which the driver makes before it starts
// this program), or after a minute. The driver works its window meanwhile.

#include <string>
#include <string_view>

#include <windows.h>

#include "platform/base/FileHandle.h"
#include "tests/e2e/SlowListOpen.h"
#include "ui/InstallerWindow.h"

namespace {

bool IsListOpen(const std::wstring& path, unsigned long disposition) {
    constexpr std::wstring_view list = L"\\FileInfo_PC.txt";
    return disposition == OPEN_EXISTING && path.ends_with(list);
}

platform::FileHandle SlowOpen(const std::wstring& path, unsigned long access, unsigned long share,
                              unsigned long disposition, unsigned long flags) {
    if (IsListOpen(path, disposition)) {
        const platform::KernelHandle letGo(OpenEventW(SYNCHRONIZE, FALSE, e2e::SlowListOpenEvent));
        if (letGo) {
            WaitForSingleObject(letGo.Get(), e2e::SlowListOpenLongest);
        }
    }
    return platform::OpenFileHandle(path, access, share, disposition, flags);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::TSaveCalls calls;
    calls.open = SlowOpen;
    return ui::RunInstallerWindow(calls);
}
