// Which learning file an installer folder names: the first of its markers that is a regular
// file, and its title from the marker's first line; without one, the program ends after a box.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/FailureHints.h"
#include "platform/base/ExceptionText.h"
#include "platform/text/Encoding.h"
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
#include "tests/support/Utf8.h"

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
    // As Notepad saves it today: UTF-8 with its byte order mark or without, and its "Unicode".
    {"a marker saved as UTF-8 with a byte order mark",
     L"installer",
     {{L"DBF_TT.txt", support::Utf8File(L"基本英単語 1000\r\n1.0\r\n")}},
     {},
     "基本英単語 1000"},
    {"a marker saved as UTF-8 without a byte order mark",
     L"installer",
     {{L"DBF_TJ.txt", support::Utf8(L"ソフト表示　基本英単語\n")}},
     {},
     "ソフト表示　基本英単語"},
    {"a marker saved as UTF-16",
     L"installer",
     {{L"DBF_DT.txt", support::Utf16File(L"基本英単語 1000\r\n1.0\r\n")}},
     {},
     "基本英単語 1000"},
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

// A marker that cannot be read, and what the error box says of it.
struct UnreadableMarker {
    std::string name;
    // Makes the marker unreadable; returns the error box's text without its hint.
    std::function<std::string(Stage&)> cause;
    core::TFailure failure;
};

const std::vector<UnreadableMarker> UnreadableMarkers = {
    {"held open by another program",
     [](Stage& stage) {
         stage.Hold(stage.InstallerFolder() + L"\\DBF_TT.txt", 0);
         return "I/O error 32.";
     },
     core::TFailure::MarkerUnreadable},
    // Never a "?" in its place: an emoji in a title saved as UTF-8.
    {"a character Shift-JIS cannot write",
     [](Stage& stage) {
         stage.PutMarker(L"DBF_TT.txt", support::Utf8File(L"基本英単語 \U0001F600\r\n"));
         return "The character U+1F600 at position 7 of the first line of " +
                platform::ShiftJisFromWide(stage.InstallerFolder()) +
                "\\DBF_TT.txt cannot be written in Shift-JIS.";
     },
     core::TFailure::UnreadableText},
};

// A marker that cannot be read: the error box comes before the window, which then shows its
// initial text, and the learning file it names still installs.
void Unreadable(Session& session, const UnreadableMarker& marker) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
    const std::string message = marker.cause(stage);
    InstallerProcess& installer = stage.Start();
    const Box box = ExpectBoxOpens(
        installer, FailureBox(platform::WithHint(message, core::FailureHint(marker.failure))));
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
    for (const UnreadableMarker& marker : UnreadableMarkers) {
        scenarios.push_back({"marker: " + marker.name + ": the error box, then the window",
                             [&marker](Session& session) { Unreadable(session, marker); }});
    }
    for (const InstallerFolder& folder : Folders) {
        scenarios.push_back(
            {"marker: " + folder.name, [&folder](Session& session) { Run(session, folder); }});
    }
    return scenarios;
}

} // namespace e2e
