// Installing with Orvandale in its usual place: the list is rewritten first, then the
// completion box shows, and the window stays for another go.

#include <string>
#include <vector>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/InstallWithOk.h"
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

struct Rewrite {
    std::string name;
    std::string before;
    std::string after;
};

const std::vector<Rewrite> Rewrites = {
    {"TT among other entries", TypicalList, TypicalListInstalled},
    {"any letter case, LF and CR line ends, spaces kept, no last line end",
     "ETE\nVersion\n7\n tt\ntt\nVersion \nVersion\n 1 \r\nOnOff\rOFF",
     "ETE\r\nVersion\r\n7\r\n tt\r\ntt\r\nVersion \r\nVersion\r\n10\r\nOnOff\r\nON\r\n"},
    {"the first Version and OnOff below the entry",
     "OnOff\r\nON\r\nVersion\r\n5\r\nTT\r\nOnOff\r\nOFF\r\nVersion\r\n2\r\nVersion\r\n3\r\nOnOff\r"
     "\n"
     "OFF\r\n",
     "OnOff\r\nON\r\nVersion\r\n5\r\nTT\r\nOnOff\r\nON\r\nVersion\r\n10\r\nVersion\r\n3\r\nOnOff\r"
     "\n"
     "OFF\r\n"},
};

// What the user does to install: a click on OK, or a key.
struct Press {
    std::string name;
    void (*press)(const MainWindow& main);
};

const Press ClickOk{"", [](const MainWindow& main) { Click(main.window, OkButton); }};
const std::vector<Press> KeyPresses = {
    {"Enter", [](const MainWindow& main) { Type(main.window, {VK_RETURN}); }},
    {"Space on the focused OK", [](const MainWindow& main) { Type(main.window, {VK_SPACE}); }},
};

// Presses OK and expects the completion box with the list already rewritten to installed.
void InstallOnce(Session& session, Stage& stage, InstallerProcess& installer,
                 const MainWindow& main, const std::string& installed, const Press& press) {
    press.press(main);
    const Box box = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), installed, "the list when the completion box shows");
    session.Shot("box-completion", box.window,
                 [&](const ScreenImage& image) { ExpectBoxDrawn(image, box); });
    Answer(box.window, "OK");
    WaitUsable(installer, main);
    ExpectOnlyTheList(stage.WideListPath());
}

void Install(Session& session, const Rewrite& rewrite, int times, const Press& press = ClickOk) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutList(rewrite.before);
    stage.PutDefaultUserDirectory();
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    for (int time = 0; time < times; ++time) {
        InstallOnce(session, stage, installer, main, rewrite.after, press);
    }
    Click(main.window, QuitButton);
    ExpectNumber(ExpectExit(installer), 0, "exit code");
}

// The marker and UserDirectory.txt as Notepad saves them today, in UTF-8 with its byte order
// mark or without: the title and the data folder's Japanese name, with backslash trail bytes in
// Shift-JIS, reach the window and the list's path as they are.
void InstallFromUtf8(Session& session, bool mark) {
    Stage stage(session);
    stage.PutInstaller();
    const std::wstring marker = platform::WideFromShiftJis(Stage::Title) + L"\r\n1.0\r\n";
    stage.PutMarker(L"DBF_TT.txt", mark ? support::Utf8File(marker) : support::Utf8(marker));
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectoryBytes(Stage::Utf8UserDirectory(mark));
    InstallWithOk(stage, TypicalListInstalled);
}

} // namespace

Scenarios InstallScenarios() {
    Scenarios scenarios;
    for (const Rewrite& rewrite : Rewrites) {
        scenarios.push_back({"install: " + rewrite.name,
                             [&rewrite](Session& session) { Install(session, rewrite, 1); }});
    }
    scenarios.push_back({"install: OK twice leaves the same list",
                         [](Session& session) { Install(session, Rewrites.front(), 2); }});
    // Twice: the focus is back on OK after the completion box, so the key installs again.
    for (const Press& press : KeyPresses) {
        scenarios.push_back(
            {"install: " + press.name + " twice does what OK does",
             [&press](Session& session) { Install(session, Rewrites.front(), 2, press); }});
    }
    scenarios.push_back(
        {"install: marker and UserDirectory.txt saved as UTF-8 with a byte order mark",
         [](Session& session) { InstallFromUtf8(session, true); }});
    scenarios.push_back({"install: marker and UserDirectory.txt saved as UTF-8 without one",
                         [](Session& session) { InstallFromUtf8(session, false); }});
    return scenarios;
}

} // namespace e2e
