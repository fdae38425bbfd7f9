// Drives the package command's window under Wine through its messages, as a publisher works it:
//   preview PACKAGE_EXE INSTALLER_FOLDER TITLE   the title typed shows the prompt the installer
//                                                in INSTALLER_FOLDER shows, pixel for pixel
//   refuse PACKAGE_EXE TITLE CHARACTER           the make button goes off, and why names it
//   make PACKAGE_EXE CODE TITLE FOLDER SIGN made|refused
//                                                makes FOLDER (with its zip and MSI, version
//                                                1.2.3), or is refused, the window answering
//                                                throughout
//   remembered PACKAGE_EXE SIGN                  a new window shows SIGN as its sign command
//   tab PACKAGE_EXE                              Tab goes through every control in order, each
//                                                named for a screen reader
//   busy PACKAGE_EXE FOLDER GATE                 while its sign command (this driver's gate)
//                                                waits for the file GATE, the window answers,
//                                                keeps the make button off, and holds a close
//                                                back until the making has ended
//   gate GATE FILE                               the sign command of busy: waits for GATE, then
//                                                fails with exit code 3
//   browse PACKAGE_EXE                           the browse button opens the installer's folder
//                                                dialog, whose "OK" puts its folder (the
//                                                desktop, where it starts) in the folder box
//   english PACKAGE_EXE                          in English, but for the installer's window,
//                                                which learners see in Japanese
//   show PACKAGE_EXE TITLE FOLDER                fills the window in, prints "shown" and keeps
//                                                it open until a line comes on standard input
//                                                (for a screenshot)
// Prints what failed and exits with 1 on a failure.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

#include <shlobj.h>

#include "tests/e2e/driver/Accessibility.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/WindowQueries.h"
#include "tests/support/Click.h"
#include "tests/support/Poll.h"
#include "tests/support/StartProcess.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace {

using e2e::Expect;
using support::Failure;

// A program started for a scenario, ended with it.
struct Running {
    support::StartedProcess started;
    ~Running() {
        if (WaitForSingleObject(started.process.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(started.process.Get(), 1);
            WaitForSingleObject(started.process.Get(), 5000);
        }
    }
};

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

HWND WindowOf(const Running& running, const std::wstring& windowClass) {
    const HWND window = support::PollUntil(
        [&] { return support::ShownTopLevelWindow(running.started.id, windowClass); });
    Expect(window != nullptr, "a window of class " + e2e::Quoted(windowClass));
    e2e::WaitUntilHandled(window);
    return window;
}

// The package window's controls, in the order they were made.
struct PackageWindow {
    HWND form = nullptr;
    HWND preview = nullptr;
    std::vector<HWND> edits; // title, folder, version, sign command, progress
    HWND combo = nullptr;
    HWND make = nullptr;
    HWND open = nullptr;
    HWND problem = nullptr;

    HWND Title() const { return edits.at(0); }
    HWND Folder() const { return edits.at(1); }
    HWND Sign() const { return edits.at(3); }
    HWND Steps() const { return edits.at(4); }
};

PackageWindow Find(HWND form) {
    PackageWindow window;
    window.form = form;
    window.preview = support::FindChild(form, L"TOrvandale_FileInstallerForm", L"");
    if (window.preview == nullptr) {
        for (HWND child : support::Descendants(form)) {
            if (support::ClassName(child) == L"TOrvandale_FileInstallerForm") {
                window.preview = child;
            }
        }
    }
    std::vector<HWND> buttons; // browse, zip, MSI, make, open, close
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = support::ClassName(child);
        if (name == L"Edit") {
            window.edits.push_back(child);
        } else if (name == L"ComboBox") {
            window.combo = child;
        } else if (name == L"Button") {
            buttons.push_back(child);
        }
    }
    e2e::ExpectNumber(static_cast<long long>(buttons.size()), 6, "buttons and check boxes");
    window.make = buttons[3];
    window.open = buttons[4];
    // The label of why a title is refused: the static after the title box.
    window.problem = GetWindow(window.Title(), GW_HWNDNEXT);
    Expect(window.preview != nullptr, "the installer's window inside the package window");
    e2e::ExpectNumber(static_cast<long long>(window.edits.size()), 5, "text boxes");
    Expect(window.combo != nullptr && window.make != nullptr && window.open != nullptr,
           "the code's list, the make and open buttons");
    return window;
}

Running StartPackageWindow(const std::wstring& exe) {
    return {support::StartProcess(exe, FolderOf(exe))};
}

// What a text box of another process holds: it answers WM_GETTEXT, which GetWindowTextW sends
// only to the program's own windows.
std::wstring EditText(HWND box) {
    const auto length = static_cast<size_t>(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto got = static_cast<size_t>(
        SendMessageW(box, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(got, length));
    return text;
}

// Types text into the box character by character, as the keyboard does, after emptying it.
void TypeInto(HWND box, const std::wstring& text) {
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    for (const wchar_t character : text) {
        SendMessageW(box, WM_CHAR, character, 1);
    }
}

HWND LabelOf(HWND installerForm) {
    const std::vector<HWND> statics = support::DescendantsOfClass(installerForm, L"Static");
    Expect(statics.size() == 1, "one label in the installer's window");
    return statics.front();
}

void Preview(const std::wstring& exe, const std::wstring& installerFolder,
             const std::wstring& title) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    TypeInto(window.Title(), title);
    e2e::WaitUntilHandled(window.form);
    const Running installer = {
        support::StartProcess(installerFolder + L"\\Orvandale_FileInstaller.exe", installerFolder)};
    const HWND installerForm = WindowOf(installer, L"TOrvandale_FileInstallerForm");
    // Side by side, so that neither covers the other's label.
    SetWindowPos(installerForm, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    RECT packageOuter = e2e::OuterRect(window.form);
    SetWindowPos(window.form, HWND_TOP, e2e::OuterRect(installerForm).right + 4, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    (void)packageOuter;
    const HWND shown = LabelOf(installerForm);
    const HWND previewed = LabelOf(window.preview);
    e2e::ExpectText(support::WindowText(previewed), support::WindowText(shown),
                    "the preview's prompt");
    const RECT shownAt = e2e::RectInParent(shown);
    const RECT previewedAt = e2e::RectInParent(previewed);
    Expect(EqualRect(&shownAt, &previewedAt) != FALSE,
           "the preview's label where the installer's is (one line or two)");
    const e2e::ScreenImage expected = e2e::CaptureShowing(e2e::OuterRect(shown), [](auto&) {});
    e2e::CaptureShowing(e2e::OuterRect(previewed), [&](const e2e::ScreenImage& image) {
        const e2e::ScreenImage again = e2e::CaptureScreen(e2e::OuterRect(shown));
        e2e::ExpectNumber(image.Width(), again.Width(), "width of the preview's label");
        e2e::ExpectNumber(image.Height(), again.Height(), "height of the preview's label");
        int differing = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            differing += image.pixels[i] != again.pixels[i] ? 1 : 0;
        }
        e2e::ExpectNumber(differing, 0, "pixels of the preview's label unlike the installer's");
    });
    (void)expected;
}

void Refuse(const std::wstring& exe, const std::wstring& title, const std::wstring& character) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    TypeInto(window.Title(), L"Accepted");
    Expect(IsWindowEnabled(window.make) != FALSE, "the make button on for an accepted title");
    TypeInto(window.Title(), title);
    Expect(IsWindowEnabled(window.make) == FALSE, "the make button off for a refused title");
    const std::wstring why = support::WindowText(window.problem);
    Expect(why.find(L"\"" + character + L"\"") != std::wstring::npos,
           "why the title is refused names " + e2e::Quoted(character) + ": " + e2e::Quoted(why));
    TypeInto(window.Title(), L"Accepted again");
    Expect(IsWindowEnabled(window.make) != FALSE, "the make button on again");
    e2e::ExpectText(support::WindowText(window.problem), L"", "why, once the title is accepted");
}

void Make(const std::wstring& exe, const std::wstring& code, const std::wstring& title,
          const std::wstring& folder, const std::wstring& sign, bool made) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    const LRESULT index = SendMessageW(window.combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(code.c_str()));
    Expect(index >= 0, "the code " + e2e::Quoted(code) + " in the list");
    SendMessageW(window.combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    TypeInto(window.Title(), title);
    TypeInto(window.Folder(), folder);
    TypeInto(window.edits.at(2), L"1.2.3");
    TypeInto(window.Sign(), sign);
    support::Click(window.make);
    // The window answers every message while the package is made, until the result shows.
    int answered = 0;
    const bool done = support::PollUntil(
        [&] {
            DWORD_PTR result = 0;
            Expect(SendMessageTimeoutW(window.form, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &result) != 0,
                   "the window answering while it makes the package");
            ++answered;
            return IsWindowEnabled(window.open) != FALSE ||
                   EditText(window.Steps()).find(L"作成していません") != std::wstring::npos;
        },
        60000, 50);
    const std::wstring steps = EditText(window.Steps());

    std::printf("%d answers while making; the steps:\n%s\n", answered, e2e::Quoted(steps).c_str());
    Expect(done, "the end of the making: " + e2e::Quoted(steps));
    if (!made) {
        Expect(IsWindowEnabled(window.open) == FALSE &&
                   steps.find(L"パッケージは作成していません") != std::wstring::npos,
               "the package refused: " + e2e::Quoted(steps));
        return;
    }
    Expect(IsWindowEnabled(window.open) != FALSE, "the package made: " + e2e::Quoted(steps));
    for (const std::wstring& step : std::vector<std::wstring>{
             L"Orvandale_FileInstaller.exe をコピーしています", L"zip を作成しています",
             L"MSI を作成しています", L"パッケージを作成しました: " + folder}) {
        Expect(steps.find(step) != std::wstring::npos, "the step " + e2e::Quoted(step));
    }
}

void Remembered(const std::wstring& exe, const std::wstring& sign) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    e2e::ExpectText(EditText(window.Sign()), sign, "the sign command kept");
}

void Tab(const std::wstring& exe) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    TypeInto(window.Title(), L"Tab");
    // The tab stops in the order they were made, each with the name it is read by.
    const std::vector<std::wstring> names{L"学習ファイルのコード(C):",
                                          L"タイトル(T):",
                                          L"パッケージのフォルダー(F):",
                                          L"参照(B)...",
                                          L"フォルダーと同じ名前の zip も作成する(Z)",
                                          L"フォルダーと同じ名前の MSI も作成する(M)",
                                          L"MSI のバージョン(V):",
                                          L"署名コマンド(S):",
                                          L"パッケージを作成(P)",
                                          L"閉じる",
                                          L"進行状況(L):"};
    std::vector<HWND> stops;
    for (HWND child = GetWindow(window.form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) && IsWindowEnabled(child)) {
            stops.push_back(child);
        }
    }
    e2e::ExpectNumber(static_cast<long long>(stops.size()), static_cast<long long>(names.size()),
                      "tab stops");
    SetForegroundWindow(window.form);
    SendMessageW(window.form, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(stops.front()), TRUE);
    e2e::ExpectFocus(window.form, stops.front(), "the first tab stop");
    for (size_t at = 0; at < stops.size(); ++at) {
        e2e::ExpectFocus(window.form, stops[at], "tab stop " + std::to_string(at + 1));
        // A button or check box is read by its own text; a text box or list by the label
        // before it, which Windows takes as its name (Wine reads their contents instead).
        const std::wstring own = support::ClassName(stops[at]) == L"Button"
                                     ? e2e::AccessibleName(stops[at])
                                     : support::WindowText(GetWindow(stops[at], GW_HWNDPREV));
        std::wstring name;
        for (const wchar_t character : own) {
            if (character != L'&') {
                name += character;
            }
        }
        e2e::ExpectText(name, names[at], "the name of tab stop " + std::to_string(at + 1));
        e2e::Type(window.form, {VK_TAB});
    }
    e2e::ExpectFocus(window.form, stops.front(), "the first tab stop again, after the last");
}

std::wstring SelfPath() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

bool Answers(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &result) != 0;
}

void Busy(const std::wstring& exe, const std::wstring& folder, const std::wstring& gate) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    TypeInto(window.Title(), L"Busy");
    TypeInto(window.Folder(), folder);
    TypeInto(window.Sign(), L"\"" + SelfPath() + L"\" gate \"" + gate + L"\" $f");
    support::Click(window.make);
    const auto signing = [&] {
        return EditText(window.Steps()).find(L"に署名しています") != std::wstring::npos;
    };
    Expect(support::PollUntil(signing, 30000),
           "the sign command started: " + e2e::Quoted(EditText(window.Steps())));
    Expect(Answers(window.form), "the window answering while the sign command runs");
    TypeInto(window.Title(), L"Typed meanwhile");
    Expect(Answers(window.form), "the window answering after the typing");
    Expect(IsWindowEnabled(window.make) == FALSE, "the make button off while making");
    PostMessageW(window.form, WM_CLOSE, 0, 0);
    Expect(Answers(window.form) && IsWindow(window.form) != FALSE,
           "the window still there after a close while making");
    // The sign command ends, failing: the refusal shows, then the close that waited comes.
    const HANDLE file = CreateFileW(gate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    Expect(file != INVALID_HANDLE_VALUE, "the gate file made");
    CloseHandle(file);
    Expect(WaitForSingleObject(package.started.process.Get(), 60000) == WAIT_OBJECT_0,
           "the window closed once the making had ended");
}

int Gate(const std::wstring& gate) {
    const bool opened = support::PollUntil(
        [&] { return GetFileAttributesW(gate.c_str()) != INVALID_FILE_ATTRIBUTES; }, 60000);
    std::printf("gate %s\n", opened ? "opened" : "timed out");
    return 3;
}

void Browse(const std::wstring& exe) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    support::Click(window.form, L"参照(&B)...");
    const HWND dialog = support::PollUntil([&] {
        return support::ShownTopLevelWindow(package.started.id, L"#32770", L"Select directory");
    });
    Expect(dialog != nullptr, "the folder dialog");
    support::Click(dialog, L"OK");
    wchar_t* desktop = nullptr;
    Expect(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop)),
           "the desktop's path");
    const std::wstring expected = desktop;
    CoTaskMemFree(desktop);
    const bool shown =
        support::PollUntil([&] { return EditText(window.Folder()) == expected; }, 10000);
    Expect(shown, "the folder box showing " + e2e::Quoted(expected) + ", not " +
                      e2e::Quoted(EditText(window.Folder())));
}

void English(const std::wstring& exe) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    e2e::ExpectText(support::WindowText(window.form),
                    L"Orvandale Package: make a package for learners", "the window's title");
    e2e::ExpectText(support::WindowText(window.make), L"Make &package", "the make button");
    e2e::ExpectText(support::WindowText(window.problem), L"The title is empty.",
                    "why an empty title is refused");
    TypeInto(window.Title(), L"English");
    e2e::ExpectText(support::WindowText(LabelOf(window.preview)),
                    L"【 English 】 をインストールします", "the installer's prompt");
}

void Show(const std::wstring& exe, const std::wstring& title, const std::wstring& folder) {
    const Running package = StartPackageWindow(exe);
    const PackageWindow window = Find(WindowOf(package, L"TPackageForm"));
    TypeInto(window.Title(), title);
    TypeInto(window.Folder(), folder);
    e2e::WaitUntilHandled(window.form);
    std::printf("shown\n");
    std::fflush(stdout);
    char line[16];
    std::fgets(line, sizeof(line), stdin);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        const std::vector<std::wstring> arguments(argv + 1, argv + argc);
        const auto argument = [&](size_t at) { return arguments.at(at); };
        const std::wstring scenario = arguments.empty() ? L"" : arguments.front();
        if (scenario == L"preview" && arguments.size() == 4) {
            Preview(argument(1), argument(2), argument(3));
        } else if (scenario == L"refuse" && arguments.size() == 4) {
            Refuse(argument(1), argument(2), argument(3));
        } else if (scenario == L"make" && arguments.size() == 7) {
            Make(argument(1), argument(2), argument(3), argument(4), argument(5),
                 argument(6) == L"made");
        } else if (scenario == L"remembered" && arguments.size() == 3) {
            Remembered(argument(1), argument(2));
        } else if (scenario == L"busy" && arguments.size() == 4) {
            Busy(argument(1), argument(2), argument(3));
        } else if (scenario == L"gate" && arguments.size() == 3) {
            return Gate(argument(1));
        } else if (scenario == L"browse" && arguments.size() == 2) {
            Browse(argument(1));
        } else if (scenario == L"english" && arguments.size() == 2) {
            English(argument(1));
        } else if (scenario == L"show" && arguments.size() == 4) {
            Show(argument(1), argument(2), argument(3));
        } else if (scenario == L"tab" && arguments.size() == 2) {
            Tab(argument(1));
        } else {
            std::fprintf(stderr, "usage: see the top of PackageWindowDriver.cpp\n");
            return 2;
        }
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "FAILED: %s\n", failure.what());
        return 1;
    }
}
