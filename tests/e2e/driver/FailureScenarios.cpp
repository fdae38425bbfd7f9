// Failures while installing: the error box with the exact message, the list as it was, and
// the window usable again, so that OK installs once the cause is gone.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

using namespace std::string_literals;

struct FailureCase {
    std::string name;
    // Puts the cause in place on a stage with the installer, its marker, the typical list and
    // the usual UserDirectory.txt; returns the message the box shows.
    std::function<std::string(Stage&)> cause;
    // Takes the cause away again.
    std::function<void(Stage&)> fix;
    std::wstring exeName = L"Orvandale_FileInstaller.exe";
    std::string title = FailureTitle;
};

void PutTypicalList(Stage& stage) {
    stage.PutList(TypicalList);
}

FailureCase ListFailure(std::string name, std::string list, std::string message) {
    return {std::move(name),
            [list, message](Stage& stage) {
                stage.PutList(list);
                return message;
            },
            PutTypicalList};
}

const std::vector<FailureCase> Failures = {
    {"the list is missing",
     [](Stage& stage) {
         RemoveTree(stage.WideListPath());
         return "Cannot open file " + stage.ListPath() + ".";
     },
     PutTypicalList},
    {"UserDirectory.txt names a folder that is not there",
     [](Stage& stage) {
         const std::string missing = stage.DataFolder() + "\\ない";
         stage.PutDefaultUserDirectory(missing);
         return "Cannot open file " + missing + "\\FileInfo\\FileInfo_PC.txt.";
     },
     [](Stage& stage) { stage.PutDefaultUserDirectory(); }},
    ListFailure("TT is not in the list", "TJ\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n",
                "Learning file TT not found in list."),
    ListFailure("no Version below TT", "Version\r\n1\r\nTT\r\nVersoin\r\n1\r\nOnOff\r\nOFF\r\n",
                "List index out of bounds (7)"),
    // Version is set before OnOff is missed; nothing of it may reach the file.
    ListFailure("no value after OnOff", "TT\r\nVersion\r\n1\r\nOnOff",
                "List index out of bounds (4)"),
    {"a NUL byte in the list",
     [](Stage& stage) {
         stage.PutList("TT\r\nVersion\r\n1\0\r\nOnOff\r\nOFF\r\n"s);
         return "File " + stage.ListPath() + " holds a NUL byte.";
     },
     PutTypicalList},
    {"the list is read-only",
     [](Stage& stage) {
         SetReadOnly(stage.WideListPath(), true);
         return "Cannot create file " + stage.ListPath() + ".";
     },
     [](Stage& stage) { SetReadOnly(stage.WideListPath(), false); }},
    {"another program holds the list open",
     [](Stage& stage) {
         stage.Hold(stage.WideListPath(), FILE_SHARE_READ);
         return "Cannot create file " + stage.ListPath() + ".";
     },
     [](Stage& stage) { stage.Release(); }},
    {"another program holds UserDirectory.txt open",
     [](Stage& stage) {
         stage.Hold(Stage::DefaultUserDirectoryFile, 0);
         return std::string("I/O error 32.");
     },
     [](Stage& stage) { stage.Release(); }},
    {"the box's title follows the program's file name",
     [](Stage& stage) {
         RemoveTree(stage.WideListPath());
         return "Cannot open file " + stage.ListPath() + ".";
     },
     PutTypicalList, L"SETUP_tt.v2.exe", "Setup_tt"},
};

// The error icon is mostly red; the information icon is blue.
void ExpectErrorIcon(Session& session, const Box& box) {
    const ScreenImage image = session.Shot("box-failure", box.window);
    const RECT icon = OuterRect(box.icon);
    const int red = CountColour(image, icon, Rgb(224, 32, 32), 64);
    Expect(red >= 20, "an error icon in the box: " + std::to_string(red) + " red pixels");
}

void Fail(Session& session, const FailureCase& failure) {
    Stage stage(session);
    stage.PutInstaller(L"installer", failure.exeName);
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
    const std::string message = failure.cause(stage);
    const std::optional<std::string> before =
        IsFile(stage.WideListPath()) ? std::optional(stage.List()) : std::nullopt;
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);

    Click(main.window, OkButton);
    // The first box must be the failure: the completion box never comes before the list is
    // saved.
    const Box box = ExpectBoxOpens(installer, FailureBox(message, failure.title), main.window);
    ExpectErrorIcon(session, box);
    Answer(box.window, "OK");
    WaitUsable(installer, main);
    stage.Release();
    if (before) {
        ExpectBytes(stage.List(), *before, "the list after the failure");
        ExpectOnlyTheList(stage.WideListPath());
    } else {
        Expect(!IsFile(stage.WideListPath()), "no list made where there was none");
    }

    failure.fix(stage);
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list once the cause is gone");
    Answer(done.window, "OK");
    WaitUsable(installer, main);
}

} // namespace

Scenarios FailureScenarios() {
    Scenarios scenarios;
    for (const FailureCase& failure : Failures) {
        scenarios.push_back(
            {"failure: " + failure.name, [&failure](Session& session) { Fail(session, failure); }});
    }
    return scenarios;
}

} // namespace e2e
