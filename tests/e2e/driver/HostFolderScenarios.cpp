// Installing with Orvandale elsewhere: the box that asks for its folder, the folder dialog,
// the box for a folder that is not Orvandale's, and the dialog opening at that folder again.

#include <string>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/FolderDialog.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// An installer whose Orvandale is not in its usual place but in the stage's host folder.
struct Elsewhere {
    explicit Elsewhere(Session& session) : session(session), stage(session) {
        stage.PutInstaller();
        stage.PutMarker();
        stage.PutHost();
        stage.PutList(TypicalList);
    }

    InstallerProcess& Start() {
        InstallerProcess& started = stage.Start();
        installer = &started;
        main = ExpectMainWindow(started, Stage::Title);
        return started;
    }

    // Clicks OK and waits for the box asking for Orvandale's folder.
    Box Ask() {
        Click(main.window, OkButton);
        const Box box = ExpectBoxOpens(*installer, AskForHostFolderBox, main.window);
        session.Shot("box-ask-for-folder", box.window,
                     [&](const ScreenImage& image) { ExpectBoxDrawn(image, box); });
        return box;
    }

    FolderDialog OpenFolderDialog() {
        const Box box = Ask();
        Answer(box.window, "&Yes");
        const FolderDialog dialog = ExpectFolderDialogOpens(*installer);
        session.Shot("folder-dialog", dialog.window,
                     [&](const ScreenImage& image) { ExpectFolderDialogDrawn(image, dialog); });
        return dialog;
    }

    // Waits until the attempt has ended with nothing installed.
    void ExpectNothingDone() {
        WaitUsable(*installer, main);
        ExpectBytes(stage.List(), TypicalList, "the list");
        ExpectOnlyTheList(stage.WideListPath());
    }

    void ExpectInstalled() {
        const Box box = ExpectBoxOpens(*installer, CompletionBox, main.window);
        ExpectBytes(stage.List(), TypicalListInstalled, "the list when the completion box shows");
        Answer(box.window, "OK");
        WaitUsable(*installer, main);
        ExpectOnlyTheList(stage.WideListPath());
    }

    Session& session;
    Stage stage;
    InstallerProcess* installer = nullptr;
    MainWindow main;
};

struct Refusal {
    const char* name;
    void (*refuse)(HWND box);
};

// Fails unless the box's buttons still draw themselves (with the skin) once the dialog manager
// has moved the default to the focused one.
void ExpectSkinnedButtons(HWND box) {
    for (HWND button : DescendantsOfClass(box, L"Button")) {
        Expect((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW,
               "the button " + Quoted(WindowText(button)) + " still drawn by the box");
    }
}

const Refusal Refusals[] = {
    {"Cancel", [](HWND box) { Click(box, "Cancel"); }},
    {"Escape", [](HWND box) { PressKey(box, VK_ESCAPE); }},
    {"its close box", [](HWND box) { PressCloseBox(box); }},
    // Enter presses the focused button, as in any dialog.
    {"Tab to Cancel, then Enter",
     [](HWND box) {
         Type(box, {VK_TAB});
         ExpectFocus(box, FindChild(box, L"Button", L"Cancel"), "Cancel after Tab");
         ExpectSkinnedButtons(box);
         Type(box, {VK_RETURN});
     }},
};

void Refuse(Session& session, const Refusal& refusal) {
    Elsewhere elsewhere(session);
    elsewhere.Start();
    const Box box = elsewhere.Ask();
    refusal.refuse(box.window);
    WaitClosed(box.window);
    elsewhere.ExpectNothingDone();
}

void EnterThenCancelInTheDialog(Session& session) {
    Elsewhere elsewhere(session);
    elsewhere.Start();
    // Enter presses the default button, "&Yes".
    const Box box = elsewhere.Ask();
    PressKey(box.window, VK_RETURN);
    WaitClosed(box.window);
    const FolderDialog dialog = ExpectFolderDialogOpens(*elsewhere.installer);
    Answer(dialog.window, "Cancel");
    elsewhere.ExpectNothingDone();
}

void ChooseTheHostFolder(Session& session) {
    Elsewhere elsewhere(session);
    elsewhere.Start();
    const FolderDialog dialog = elsewhere.OpenFolderDialog();
    SelectFolder(*elsewhere.installer, dialog, elsewhere.stage.HostFolder());
    Answer(dialog.window, "OK");
    elsewhere.ExpectInstalled();
}

void ChooseAnotherFolderThenAgain(Session& session) {
    Elsewhere elsewhere(session);
    const std::wstring other = Stage::Root + platform::WideFromShiftJis("\\別の表フォルダ");
    MakeFolders(other);
    elsewhere.Start();

    FolderDialog dialog = elsewhere.OpenFolderDialog();
    SelectFolder(*elsewhere.installer, dialog, other);
    Answer(dialog.window, "OK");
    const Box box = ExpectBoxOpens(*elsewhere.installer, NotHostFolderBox, elsewhere.main.window);
    elsewhere.session.Shot("box-not-orvandale-folder", box.window,
                           [&](const ScreenImage& image) { ExpectBoxDrawn(image, box); });
    Answer(box.window, "OK");
    elsewhere.ExpectNothingDone();

    // Once the folder is Orvandale's, OK in the dialog that opens at it installs.
    WriteBytes(other + L"\\UserDirectory.txt", elsewhere.stage.DataFolder() + "\r\n");
    dialog = elsewhere.OpenFolderDialog();
    const std::wstring leaf = other.substr(other.find_last_of(L'\\') + 1);
    WaitFor("the folder dialog to open at \"" + Utf8(other) + "\"",
            [&] { return SelectedItemText(*elsewhere.installer, dialog) == leaf; });
    Answer(dialog.window, "OK");
    elsewhere.ExpectInstalled();
}

} // namespace

Scenarios HostFolderScenarios() {
    Scenarios scenarios;
    for (const Refusal& refusal : Refusals) {
        scenarios.push_back(
            {std::string("elsewhere: ") + refusal.name + " in the box ends the attempt",
             [&refusal](Session& session) { Refuse(session, refusal); }});
    }
    scenarios.push_back({"elsewhere: Enter opens the folder dialog, its Cancel ends the attempt",
                         EnterThenCancelInTheDialog});
    scenarios.push_back({"elsewhere: the host folder installs", ChooseTheHostFolder});
    scenarios.push_back({"elsewhere: another folder, then the dialog opens at it again",
                         ChooseAnotherFolderThenAgain});
    return scenarios;
}

} // namespace e2e
