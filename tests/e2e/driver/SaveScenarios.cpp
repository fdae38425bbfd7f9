// Saving the list when something else happens meanwhile: the installer killed in the middle of
// it, two installers at once. The list always holds its old or its whole new content, nothing
// of a save is left beside it, and no change is lost. (A list behind a link: the elevation
// scenarios.)

#include <algorithm>
#include <string>
#include <tuple>
#include <windows.h>

#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/InstallWithOk.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"

namespace e2e {

namespace {

// Entries of other learning files after the typical list's, enough to make a list of about
// size bytes whose save takes a while.
std::string Filler(size_t size) {
    const std::string entry = "XX\r\nName\r\nfiller entry\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n";
    std::string filler;
    filler.reserve(size + entry.size());
    while (filler.size() < size) {
        filler += entry;
    }
    return filler;
}

// How many times the installer is killed while it saves, at moments spread over a save.
constexpr int Kills = 12;

// The system removes a killed installer's copy once the process has gone; give it a moment. A
// kill in the instant after the copy is unmarked for removal and before it takes the list's
// name leaves that one copy, which the next save removes.
void ExpectAtMostOneCopyLeft(const std::wstring& listPath) {
    support::PollUntil([&] { return FileNamesIn(FolderOf(listPath)).size() == 1; }, 5000, 10);
    const std::vector<std::wstring> names = FileNamesIn(FolderOf(listPath));
    const std::wstring copyStart = listPath.substr(listPath.find_last_of(L'\\') + 1) + L".";
    const size_t copies = std::count_if(names.begin(), names.end(), [&](const std::wstring& name) {
        return name.starts_with(copyStart) && name.ends_with(L".tmp");
    });
    Expect(names.size() == 1 || (names.size() == 2 && copies == 1),
           "the list and at most one copy of a save in its folder, not " +
               std::to_string(names.size()) + " files");
}

void KilledWhileSaving(Session& session) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutDefaultUserDirectory();
    const std::string filler = Filler(30 << 20);
    const std::string before = TypicalList + filler;
    const std::string after = TypicalListInstalled + filler;

    // One save in full first, to learn how long one takes here.
    stage.PutList(before);
    InstallerProcess& first = stage.Start();
    const MainWindow firstWindow = ExpectMainWindow(first, Stage::Title);
    const ULONGLONG clicked = GetTickCount64();
    Click(firstWindow.window, OkButton);
    const Box done = ExpectBoxOpens(first, CompletionBox, firstWindow.window);
    const ULONGLONG saveTime = GetTickCount64() - clicked;
    ExpectBytes(stage.List(), after, "the list after a whole save");
    Answer(done.window, "OK");

    for (int kill = 0; kill < Kills; ++kill) {
        stage.PutList(before);
        InstallerProcess& installer = stage.Start();
        const MainWindow main = ExpectMainWindow(installer, Stage::Title);
        Click(main.window, OkButton);
        // Not a wait for anything: the moment of this kill, from the click to a little after
        // the save would have ended.
        Sleep(static_cast<DWORD>(saveTime * 5 / 4 * kill / (Kills - 1)));
        TerminateProcess(installer.Get(), 9);
        WaitForExit(installer);
        const std::string list = stage.List();
        Expect(list == before || list == after,
               "the list holds its old or its new content after kill " + std::to_string(kill) +
                   ", not " + std::to_string(list.size()) + " other bytes");
        ExpectAtMostOneCopyLeft(stage.WideListPath());
    }
    // A whole save leaves nothing of the killed ones.
    stage.PutList(before);
    InstallWithOk(stage, after);
}

void TwoInstallersAtOnce(Session& session) {
    Stage stage(session);
    stage.PutInstaller(L"TT installer");
    stage.PutMarker(L"DBF_TT.txt");
    stage.PutDefaultUserDirectory();
    const std::wstring otherFolder = Stage::Root + L"\\TJ installer";
    const std::wstring otherExe = otherFolder + L"\\Orvandale_FileInstaller.exe";
    MakeFolders(otherFolder);
    CopyInto(session.Settings().installer, otherExe);
    WriteBytes(otherFolder + L"\\DBF_TJ.txt", Stage::Title + "\r\n");

    const std::string filler = Filler(4 << 20);
    const std::string before = TypicalList + filler;
    const std::string both = "[FileInfo]\r\n"
                             "TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"
                             "TT\r\nName\r\n表計算ソフト入門\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"
                             "DT\r\nVersion\r\n2\r\nOnOff\r\nOFF\r\n" +
                             filler;
    stage.PutList(before);
    InstallerProcess& tt = stage.Start();
    InstallerProcess tj(otherExe, Stage::Root);
    const MainWindow ttWindow = ExpectMainWindow(tt, Stage::Title);
    const MainWindow tjWindow = ExpectMainWindow(tj, Stage::Title);
    for (int round = 0; round < 10; ++round) {
        stage.PutList(before);
        Click(ttWindow.window, OkButton);
        Click(tjWindow.window, OkButton);
        const Box ttDone = ExpectBoxOpens(tt, CompletionBox, ttWindow.window);
        const Box tjDone = ExpectBoxOpens(tj, CompletionBox, tjWindow.window);
        ExpectBytes(stage.List(), both,
                    "the list after both installers, round " + std::to_string(round));
        ExpectOnlyTheList(stage.WideListPath());
        // One after the other, each box brought to the front as a user's click would, so that
        // its window takes the focus back when it closes.
        for (const auto& [box, installer, window] : {std::tuple{ttDone.window, &tt, &ttWindow},
                                                     std::tuple{tjDone.window, &tj, &tjWindow}}) {
            SetForegroundWindow(box);
            Answer(box, "OK");
            WaitUsable(*installer, *window);
        }
    }
    Click(ttWindow.window, QuitButton);
    Click(tjWindow.window, QuitButton);
    ExpectNumber(ExpectExit(tt), 0, "exit code of the TT installer");
    ExpectNumber(ExpectExit(tj), 0, "exit code of the TJ installer");
}

} // namespace

Scenarios SaveScenarios() {
    return {
        {"save: killed at moments spread over the save of a 30 MB list", KilledWhileSaving},
        {"save: two installers clicked at once, ten times", TwoInstallersAtOnce},
    };
}

} // namespace e2e
