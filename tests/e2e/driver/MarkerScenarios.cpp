// Which learning file an installer folder names: the first of its markers that is a regular
// file, and its title from the marker's first line; without one, the program ends after a box.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FailureHints.h"
#include "platform/base/ExceptionText.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"

namespace e2e {

namespace {

struct InstallerFolder {
    std::string name;
    std::wstring folder;
    std::vector<std::pair<std::wstring, std::string>> files;
    std::vector<std::wstring> folders;
    // The title the window shows; none for the box that says the folder holds no marker.
    std::optional<std::string> title;
};

const std::vector<InstallerFolder> Folders = {
    {"no marker: a box, then the program ends",
     L"installer",
     {{L"DBF_XX.txt", "not a marker\r\n"}, {L"readme.txt", "DBF_TT.txt\r\n"}},
     {},
     std::nullopt},
    {"a folder named like a marker does not count",
     L"installer",
     {{L"DBF_TJ.txt", "日本語の学習ファイル\r\n2\r\n"}},
     {L"DBF_TT.txt"},
     "日本語の学習ファイル"},
    {"of all four markers, DBF_TT.txt counts",
     L"installer",
     {{L"DBF_ETE.txt", "ETE\r\n"},
      {L"DBF_DT.txt", "DT\r\n"},
      {L"DBF_TJ.txt", "TJ\r\n"},
      {L"DBF_TT.txt", "TT\r\n"}},
     {},
     "TT"},
    {"DBF_TJ.txt before DBF_DT.txt and DBF_ETE.txt",
     L"installer",
     {{L"DBF_ETE.txt", "ETE\r\n"}, {L"DBF_DT.txt", "DT\r\n"}, {L"DBF_TJ.txt", "TJ\r\n"}},
     {},
     "TJ"},
    {"DBF_DT.txt before DBF_ETE.txt",
     L"installer",
     {{L"DBF_ETE.txt", "ETE\r\n"}, {L"DBF_DT.txt", "DT\r\n"}},
     {},
     "DT"},
    {"the last marker, its first line ending in LF only",
     L"installer",
     {{L"DBF_ETE.txt", "英語表現\nsecond line\n"}},
     {},
     "英語表現"},
    {"an empty marker gives an empty title", L"installer", {{L"DBF_DT.txt", ""}}, {}, ""},
    {"marker names are found in any letter case",
     L"installer",
     {{L"dbf_tj.TXT", "小文字\r\n"}},
     {},
     "小文字"},
    {"an installer folder whose name Shift-JIS cannot spell",
     L"설치 ソ表 \u00e9",
     {{L"DBF_TT.txt", Stage::Title + "\r\n"}},
     {},
     Stage::Title},
};

void Run(Session& session, const InstallerFolder& folder) {
    Stage stage(session);
    stage.PutInstaller(folder.folder);
    for (const auto& [name, content] : folder.files) {
        stage.PutMarker(name, content);
    }
    for (const std::wstring& name : folder.folders) {
        MakeFolders(stage.InstallerFolder() + L"\\" + name);
    }
    InstallerProcess& installer = stage.Start();
    if (folder.title) {
        const MainWindow main = ExpectMainWindow(installer, *folder.title);
        Click(main.window, QuitButton);
    } else {
        const Box box = ExpectBoxOpens(installer, NoMarkerBox);
        session.Shot("box-no-marker", box.window,
                     [&](const ScreenImage& image) { ExpectBoxDrawn(image, box); });
        Answer(box.window, "OK");
    }
    ExpectNumber(ExpectExit(installer), 0, "exit code");
}

// A marker that another program holds open cannot be read: the error box comes before the
// window, which then shows its initial text, and the learning file it names still installs.
void UnreadableMarker(Session& session) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
    stage.Hold(stage.InstallerFolder() + L"\\DBF_TT.txt", 0);
    InstallerProcess& installer = stage.Start();
    const Box box = ExpectBoxOpens(
        installer, FailureBox(platform::WithHint(
                       "I/O error 32.", core::FailureHint(core::TFailure::MarkerUnreadable))));
    Answer(box.window, "OK");
    stage.Release();

    const MainWindow main = ExpectMainWindowShowing(installer, InitialLabel);
    ExpectFocus(main.window, main.ok, "the OK button when the window opens after the error box");
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list");
    Answer(done.window, "OK");
    WaitUsable(installer, main);
    Click(main.window, QuitButton);
    ExpectNumber(ExpectExit(installer), 0, "exit code");
}

} // namespace

Scenarios MarkerScenarios() {
    Scenarios scenarios;
    scenarios.push_back(
        {"marker: held open by another program: the error box, then the window", UnreadableMarker});
    for (const InstallerFolder& folder : Folders) {
        scenarios.push_back(
            {"marker: " + folder.name, [&folder](Session& session) { Run(session, folder); }});
    }
    return scenarios;
}

} // namespace e2e
