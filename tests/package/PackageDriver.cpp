// Installs a package as its user would: starts the installer in the package's folder, checks
// that its window shows the package's title, presses "Ｏ Ｋ", answers the completion box and
// closes the window.
//
//   package_driver.exe FOLDER TITLE
//
// Orvandale must be where the installer looks first, named in
// C:\Program Files\Orvandale\UserDirectory.txt, so that "Ｏ Ｋ" asks nothing. Exits 0 when the
// installer went through and ended with exit code 0; otherwise prints what went wrong and exits 1.

#include <cstdio>
#include <optional>
#include <string>
#include <windows.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/Click.h"
#include "tests/support/Failure.h"
#include "tests/support/Poll.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace {

constexpr DWORD PatienceMilliseconds = 30000;
constexpr DWORD PollMilliseconds = 20;

using support::Failure;
using support::Utf8;

HWND WaitForTopLevel(const support::ChildProcess& installer, const std::wstring& windowClass,
                     const std::wstring& text) {
    const HWND window = support::PollUntil(
        [&] { return support::ShownTopLevelWindow(installer.Id(), windowClass, text); },
        PatienceMilliseconds, PollMilliseconds);
    if (window == nullptr) {
        throw Failure("no " + Utf8(windowClass) + " \"" + Utf8(text) + "\" appeared");
    }
    return window;
}

HWND ExpectChild(HWND parent, const std::wstring& windowClass, const std::wstring& text) {
    const HWND child = support::FindChild(parent, windowClass, text);
    if (child == nullptr) {
        throw Failure("\"" + Utf8(support::WindowText(parent)) + "\" shows no " +
                      Utf8(windowClass) + " \"" + Utf8(text) + "\"");
    }
    return child;
}

void Click(HWND parent, const std::wstring& caption) {
    support::Click(ExpectChild(parent, L"Button", caption));
}

void Install(const std::wstring& folder, const std::wstring& title) {
    const support::ChildProcess installer(folder + L"\\Orvandale_FileInstaller.exe", folder);
    const HWND form = WaitForTopLevel(installer, L"TOrvandale_FileInstallerForm", L"");
    ExpectChild(form, L"Static", L"【 " + title + L" 】 をインストールします");
    Click(form, L"Ｏ Ｋ");

    const HWND box = WaitForTopLevel(installer, L"#32770", L"Information");
    ExpectChild(box, L"Static", L"学習ファイルのインストールが完了しました");
    Click(box, L"OK");
    if (!support::PollUntil([&] { return !IsWindow(box); }, PatienceMilliseconds,
                            PollMilliseconds)) {
        throw Failure("the completion box stayed open");
    }

    PostMessageW(form, WM_CLOSE, 0, 0);
    const std::optional<DWORD> exitCode = installer.WaitForExit(PatienceMilliseconds);
    if (!exitCode) {
        throw Failure("the installer did not end after its window was closed");
    }
    if (*exitCode != 0) {
        throw Failure("the installer ended with exit code " + std::to_string(*exitCode));
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: package_driver FOLDER TITLE\n", stderr);
        return 2;
    }
    try {
        Install(argv[1], argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "The package did not install: %s\n", failure.what());
        return 1;
    }
    std::puts("The package installed.");
    return 0;
}
