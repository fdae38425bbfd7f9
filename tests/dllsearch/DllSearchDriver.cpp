// Runs the installer in a folder that also holds a planted DLL, through the whole of its life
// (main window, "Ｏ Ｋ", the "Information" box, the folder dialog, Cancel, the close box), and
// checks at every step that the planted DLL has not been loaded.
//
//   dllsearch_driver.exe FOLDER
//
// FOLDER holds Orvandale_FileInstaller.exe, a marker and the planted DLL, which leaves
// planted-dll-loaded.txt in FOLDER and ends the process with exit code 86 once loaded.
// Exits 0 when the installer went through and ended by itself with exit code 0.

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/files/File.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Click.h"
#include "tests/support/Failure.h"
#include "tests/support/Poll.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace {

constexpr DWORD PatienceMilliseconds = 30000;
constexpr DWORD PlantedExitCode = 86;

using support::ClassName;
using support::Failure;
using support::Utf8;
using support::WindowText;

// The installer, ended if it still runs when this ends, and the folder it was started in.
struct Installer {
    support::ChildProcess process;
    std::wstring folder;
};

bool PlantedDllLoaded(const Installer& installer) {
    return platform::FileExists(installer.folder + L"\\planted-dll-loaded.txt");
}

// Fails, naming the step, once the planted DLL has left its trace or the installer has ended.
void CheckStillClean(const Installer& installer, const char* step) {
    if (PlantedDllLoaded(installer)) {
        throw Failure(std::string("the planted DLL was loaded (") + step + ")");
    }
    if (const std::optional<DWORD> exitCode = installer.process.ExitCode()) {
        throw Failure(
            std::string("the installer ended with exit code ") + std::to_string(*exitCode) +
            (*exitCode == PlantedExitCode ? ", the planted DLL's" : "") + " (" + step + ")");
    }
}

// The first descendant of parent of className that shows text; any text when text is empty.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
    if (!text.empty()) {
        return support::FindChild(parent, className, text);
    }
    const std::vector<HWND> found = support::DescendantsOfClass(parent, className);
    return found.empty() ? nullptr : found.front();
}

std::string DescribeChildren(HWND parent) {
    std::string description;
    for (HWND child : support::Descendants(parent)) {
        description.append(" ").append(Utf8(ClassName(child)));
        description.append(" \"").append(Utf8(WindowText(child))).append("\";");
    }
    return description;
}

// Polls until the condition holds, checking the planted DLL all the while.
template <typename Condition>
void WaitUntil(const Installer& installer, const char* step, Condition condition,
               const std::string& otherwise) {
    const bool held = support::PollUntil(
        [&] {
            CheckStillClean(installer, step);
            return condition();
        },
        PatienceMilliseconds);
    if (!held) {
        throw Failure(otherwise + " (" + step + ")");
    }
}

HWND WaitForTopLevel(const Installer& installer, const std::wstring& className,
                     const std::wstring& text, const char* step) {
    HWND window = nullptr;
    WaitUntil(
        installer, step,
        [&] {
            return (window = support::ShownTopLevelWindow(installer.process.Id(), className,
                                                          text)) != nullptr;
        },
        "no " + Utf8(className) + " \"" + Utf8(text) + "\" appeared");
    return window;
}

HWND WaitForChild(const Installer& installer, HWND parent, const std::wstring& className,
                  const std::wstring& text, const char* step) {
    HWND child = nullptr;
    WaitUntil(
        installer, step, [&] { return (child = FindChild(parent, className, text)) != nullptr; },
        "no " + Utf8(className) + " \"" + Utf8(text) + "\" among:" + DescribeChildren(parent));
    return child;
}

void WaitUntilGone(const Installer& installer, HWND window, const char* step) {
    WaitUntil(
        installer, step, [&] { return !IsWindow(window); }, "the window stayed open");
}

void Click(const Installer& installer, HWND parent, const std::wstring& caption, const char* step) {
    support::Click(WaitForChild(installer, parent, L"Button", caption, step));
}

DWORD WaitForExit(const Installer& installer) {
    const std::optional<DWORD> exitCode = installer.process.WaitForExit(PatienceMilliseconds);
    if (!exitCode) {
        throw Failure("the installer did not end after WM_CLOSE");
    }
    return *exitCode;
}

void GoThrough(const Installer& installer) {
    const HWND form =
        WaitForTopLevel(installer, L"TOrvandale_FileInstallerForm", L"", "main window");
    Click(installer, form, L"Ｏ Ｋ", "main window");

    const HWND box = WaitForTopLevel(installer, L"#32770", L"Information", "OK pressed");
    Click(installer, box, L"&Yes", "Information box");

    const HWND dialog = WaitForTopLevel(installer, L"#32770", L"Select directory", "Yes pressed");
    WaitForChild(installer, dialog, L"SysTreeView32", L"", "folder dialog");
    // The dialog's own Cancel button, whatever the language of its caption.
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel == nullptr) {
        throw Failure("the folder dialog has no Cancel button");
    }
    support::Click(cancel);
    WaitUntilGone(installer, dialog, "folder dialog cancelled");

    CheckStillClean(installer, "back at the main window");
    PostMessageW(form, WM_CLOSE, 0, 0);
    const DWORD exitCode = WaitForExit(installer);
    if (PlantedDllLoaded(installer)) {
        throw Failure("the planted DLL was loaded (while ending)");
    }
    if (exitCode != 0) {
        throw Failure("the installer ended with exit code " + std::to_string(exitCode));
    }
}

// The folder dialog is reached only while the installer finds no Orvandale of its own.
void CheckNoDefaultUserDirectory() {
    const std::wstring path = L"C:\\Program Files\\Orvandale\\UserDirectory.txt";
    if (platform::FileExists(path)) {
        throw Failure("remove " + Utf8(path) +
                      " first (the test removes it only in a Wine prefix under build/): with it, "
                      "\"Ｏ Ｋ\" opens no folder dialog");
    }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: dllsearch_driver FOLDER\n", stderr);
        return 2;
    }
    try {
        CheckNoDefaultUserDirectory();
        const std::wstring folder = argv[1];
        const Installer installer{
            support::ChildProcess(folder + L"\\Orvandale_FileInstaller.exe", folder), folder};
        GoThrough(installer);
    } catch (const Failure& failure) {
        std::printf("FAILED: %s\n", failure.what());
        return 1;
    }
    std::puts("The installer went through without loading the planted DLL.");
    return 0;
}
