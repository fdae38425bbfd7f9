// Saving the list when something else happens meanwhile: the installer killed in the middle of
// it, two installers at once, another program reading the list whenever it can, another
// program holding the list and the installers' turn while the user goes on clicking. The list
// always holds its old or its whole new content, nothing of a save is left beside it, and no
// change is lost. (A list behind a link: the elevation scenarios.)

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <windows.h>

#include "core/Installation.h"
#include "platform/base/FileHandle.h"
#include "platform/process/ExecutableFolder.h"
#include "tests/e2e/SlowListOpen.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/InstallWithOk.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/ListReader.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/QuietRun.h"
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

// The installer beside its marker, and Orvandale in its usual place; the list is put by each
// scenario.
void PutPackage(Stage& stage) {
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutDefaultUserDirectory();
}

// How many times the installer is killed while it saves, at moments spread over a save.
constexpr int Kills = 12;

// Whether name, a file's name in the list's folder, is that of a copy of a save of the list.
bool IsCopyName(const std::wstring& listPath, const std::wstring& name) {
    const std::wstring copyStart = listPath.substr(listPath.find_last_of(L'\\') + 1) + L".";
    return name.starts_with(copyStart) && name.ends_with(L".tmp");
}

// The system removes a killed installer's copy once the process has gone; give it a moment. A
// kill in the instant after the copy is unmarked for removal and before it takes the list's
// name leaves that one copy, which the next save removes.
void ExpectAtMostOneCopyLeft(const std::wstring& listPath) {
    support::PollUntil([&] { return FileNamesIn(FolderOf(listPath)).size() == 1; }, 5000, 10);
    const std::vector<std::wstring> names = FileNamesIn(FolderOf(listPath));
    const size_t copies = std::count_if(names.begin(), names.end(), [&](const std::wstring& name) {
        return IsCopyName(listPath, name);
    });
    Expect(names.size() == 1 || (names.size() == 2 && copies == 1),
           "the list and at most one copy of a save in its folder, not " +
               std::to_string(names.size()) + " files");
}

void KilledWhileSaving(Session& session) {
    Stage stage(session);
    PutPackage(stage);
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

// Another program that reads the list whenever it can, as a scanner or an indexer does, makes
// a rename onto the list fail while it holds it, on Windows and under Wine alike: each
// install, without a window and with OK, waits for it and ends installed.
void ReaderAtTheList(Session& session) {
    constexpr int Rounds = 10;
    Stage stage(session);
    PutPackage(stage);
    int opens = 0;
    for (int round = 0; round < Rounds; ++round) {
        stage.PutList(TypicalList);
        std::optional<QuietRun> run;
        {
            const ListReader reader(stage.WideListPath());
            run = RunQuietly(stage, L"/quiet");
            opens += reader.Opens();
        }
        ExpectNumber(run->exitCode, 0,
                     "the exit code of quiet install " + std::to_string(round) + ", " +
                         run->output);
        ExpectBytes(stage.List(), TypicalListInstalled,
                    "the list after quiet install " + std::to_string(round));
        ExpectOnlyTheList(stage.WideListPath());
    }
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    for (int round = 0; round < Rounds; ++round) {
        stage.PutList(TypicalList);
        {
            const ListReader reader(stage.WideListPath());
            Click(main.window, OkButton);
            const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
            opens += reader.Opens();
            Answer(done.window, "OK");
            WaitUsable(installer, main);
        }
        ExpectBytes(stage.List(), TypicalListInstalled,
                    "the list after install " + std::to_string(round) + " with OK");
        ExpectOnlyTheList(stage.WideListPath());
    }
    Click(main.window, QuitButton);
    ExpectNumber(ExpectExit(installer), 0, "exit code of the installer");
    Expect(opens >= 2 * Rounds, "the other program opened the list in every round, not " +
                                    std::to_string(opens) + " times in all");
}

// The size of the copy of a save beside the list, or nothing when there is none.
std::optional<ULONGLONG> CopySize(const std::wstring& listPath) {
    for (const std::wstring& name : FileNamesIn(FolderOf(listPath))) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (IsCopyName(listPath, name) &&
            GetFileAttributesExW((FolderOf(listPath) + L"\\" + name).c_str(), GetFileExInfoStandard,
                                 &data)) {
            return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
    }
    return std::nullopt;
}

// From the moment the installer has read the list until its new content is in place, no other
// program can open it, not even to read it: it is refused with a sharing violation. The copy
// of the new content being written, not yet whole, before and after the other program's try
// shows that the installer held the list all the while.
void RefusedWhileHeld(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::string filler = Filler(30 << 20);
    const std::string after = TypicalListInstalled + filler;
    stage.PutList(TypicalList + filler);
    const std::wstring listPath = stage.WideListPath();
    // The install's own output goes nowhere; its exit code says how it went.
    const platform::FileHandle nowhere = platform::OpenFileHandle(
        L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    SetHandleInformation(nowhere.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    InstallerProcess& installer = stage.Start(L"/quiet", nowhere.Get());
    int triesWhileHeld = 0;
    int opened = 0;
    DWORD otherError = 0;
    const auto beingWritten = [&] {
        const std::optional<ULONGLONG> size = CopySize(listPath);
        return size && *size < after.size();
    };
    support::PollUntil(
        [&] {
            const bool before = beingWritten();
            const platform::FileHandle list = platform::OpenFileHandle(
                listPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                OPEN_EXISTING);
            const DWORD error = list ? 0 : GetLastError();
            if (before && beingWritten()) {
                ++triesWhileHeld;
                if (list) {
                    ++opened;
                } else if (error != ERROR_SHARING_VIOLATION) {
                    otherError = error;
                }
            }
            return installer.ExitCode().has_value();
        },
        QuietWait, 1);
    ExpectNumber(WaitForExit(installer), 0, "the exit code of the quiet install");
    Expect(triesWhileHeld > 0, "tries to open the list while the installer wrote its copy");
    ExpectNumber(opened, 0, "times the list was opened while the installer held it");
    ExpectNumber(otherError, 0, "an error other than a sharing violation");
    ExpectBytes(stage.List(), after, "the list after the install");
    ExpectOnlyTheList(listPath);
}

// How long another program holds the list and the installers' turn: past the installer's wait
// for its turn (5 s), and into its wait for the list (5 s more).
constexpr ULONGLONG HoldTime = 8000;
// Windows takes a window that has not answered for 5 s for one that hangs; this one answers
// within this, throughout.
constexpr UINT AnswerWithin = 500;

// What the user does in the window while the installer waits, and what comes of it once the
// completion box is answered.
struct WhileWaiting {
    std::string name;
    // Done once, a second into the wait.
    std::function<void(const MainWindow&)> act;
    std::function<void(InstallerProcess&, const MainWindow&)> after;
};

const std::vector<WhileWaiting> WhileWaitingCases = {
    {"a second click on OK does nothing",
     [](const MainWindow& main) {
         // Sent, not posted: a click that started a second save would wait for the turn, and
         // this send with it.
         DWORD_PTR result = 0;
         Expect(SendMessageTimeoutW(main.ok, BM_CLICK, 0, 0, SMTO_NORMAL, AnswerWithin, &result) !=
                    0,
                "the second click on OK handled within " + std::to_string(AnswerWithin) + " ms");
     },
     [](InstallerProcess& installer, const MainWindow& main) {
         // One save, one box: no second attempt comes after it.
         WaitUsable(installer, main);
         Click(main.window, QuitButton);
         ExpectNumber(ExpectExit(installer), 0, "exit code");
     }},
    {"the close box waits for the save", [](const MainWindow& main) { PressCloseBox(main.window); },
     [](InstallerProcess& installer, const MainWindow&) {
         ExpectNumber(ExpectExit(installer), 0, "exit code once the close could be done");
     }},
};

// The window while the installer waits for its turn and for the list: it answers every message
// at once, Windows never takes it for one that hangs, it shows no box, and the user's clicks
// start nothing; once the other program lets go, the list is switched on and the completion box
// shows, as without the wait.
void WindowAnswersWhileWaiting(Session& session, const WhileWaiting& user) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutDefaultUserDirectory();
    stage.PutList(TypicalList);
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);

    // Another program holds the installers' turn and the list, as another installer would.
    platform::KernelHandle turn(
        CreateMutexW(nullptr, TRUE, std::wstring(core::ListTurnName).c_str()));
    Expect(turn.Get() != nullptr, "the installers' turn taken");
    stage.Hold(stage.WideListPath(), 0);
    const ULONGLONG clicked = GetTickCount64();
    Click(main.window, OkButton);
    bool acted = false;
    for (ULONGLONG now = clicked; now - clicked < HoldTime; now = GetTickCount64()) {
        DWORD_PTR result = 0;
        const ULONGLONG sent = GetTickCount64();
        Expect(SendMessageTimeoutW(main.window, WM_NULL, 0, 0, SMTO_NORMAL, AnswerWithin,
                                   &result) != 0,
               "the window answering within " + std::to_string(AnswerWithin) + " ms, " +
                   std::to_string(sent - clicked) + " ms into the wait");
        Expect(!IsHungAppWindow(main.window),
               "the window not hung " + std::to_string(sent - clicked) + " ms into the wait");
        Expect(OpenDialogs(installer.Id()).empty(), "no box while the installer waits");
        Expect(!installer.ExitCode(), "the installer still running while it waits");
        if (!acted && now - clicked >= 1000) {
            user.act(main);
            acted = true;
            Expect(IsWindow(main.window) != 0, "the window still there after: " + user.name);
        }
        // Not a wait for anything: the pace of the questions.
        Sleep(50);
    }
    stage.Release();
    ReleaseMutex(turn.Get());
    turn.Close();

    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list once the completion box shows");
    ExpectOnlyTheList(stage.WideListPath());
    Answer(done.window, "OK");
    user.after(installer, main);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list at the end");
}

// What the window answers when Windows asks whether the session may end: TRUE to let it end.
LRESULT AnswerToSessionEnd(const MainWindow& main, const std::string& when) {
    DWORD_PTR result = 0;
    Expect(SendMessageTimeoutW(main.window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, AnswerWithin,
                               &result) != 0,
           "the window answering whether the session may end within " +
               std::to_string(AnswerWithin) + " ms, " + when);
    return static_cast<LRESULT>(result);
}

// The window while the open of the list stalls for 8 s, as one on a slow or absent server does
// (slow_list_installer.exe, the installer whose open waits until the driver lets it go): it
// answers every message at once, Tab moves the focus, Escape does nothing while the list is
// being saved (as a click on quit does nothing then), and the session may not end; once the
// open returns, the list is switched on and the completion box shows, as without the stall;
// afterwards the session may end, and Escape closes the window.
void WindowAnswersWhileTheOpenStalls(Session& session) {
    Stage stage(session);
    const platform::KernelHandle letGo(CreateEventW(nullptr, TRUE, FALSE, SlowListOpenEvent));
    Expect(letGo.Get() != nullptr, "the event that lets the list's open return, made");
    stage.PutInstaller(L"installer", L"Orvandale_FileInstaller.exe",
                       platform::ExecutableFolder() + L"\\slow_list_installer.exe");
    stage.PutMarker();
    stage.PutDefaultUserDirectory();
    stage.PutList(TypicalList);
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    ExpectFocus(main.window, main.ok, "OK before the click");

    const ULONGLONG clicked = GetTickCount64();
    Click(main.window, OkButton);
    bool keysPressed = false;
    for (ULONGLONG now = clicked; now - clicked < HoldTime; now = GetTickCount64()) {
        DWORD_PTR result = 0;
        const std::string when = std::to_string(GetTickCount64() - clicked) + " ms into the stall";
        Expect(SendMessageTimeoutW(main.window, WM_NULL, 0, 0, SMTO_NORMAL, AnswerWithin,
                                   &result) != 0,
               "the window answering within " + std::to_string(AnswerWithin) + " ms, " + when);
        Expect(OpenDialogs(installer.Id()).empty(), "no box while the list's open stalls");
        Expect(!installer.ExitCode(), "the installer still running while the list's open stalls");
        if (!keysPressed && now - clicked >= 1000) {
            keysPressed = true;
            Type(main.window, {VK_TAB});
            ExpectFocus(main.window, main.quit, "quit after Tab, " + when);
            Type(main.window, {VK_ESCAPE});
            ExpectNumber(AnswerToSessionEnd(main, when), FALSE,
                         "the answer to whether the session may end, " + when);
        }
        // Not a wait for anything: the pace of the questions.
        Sleep(50);
    }
    Expect(IsWindow(main.window) != 0, "the window still there after Escape during the save");
    ExpectNumber(AnswerToSessionEnd(main, "at the end of the stall"), FALSE,
                 "the answer to whether the session may end at the end of the stall");
    ExpectBytes(stage.List(), TypicalList, "the list while its open stalls");
    SetEvent(letGo.Get());

    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list once the completion box shows");
    ExpectOnlyTheList(stage.WideListPath());
    Answer(done.window, "OK");
    ExpectFocus(main.window, main.quit, "quit again once the completion box is answered");
    // Answered once the click's handler has ended, and with it any close it held back.
    Expect(AnswerToSessionEnd(main, "after the save") != FALSE,
           "the session allowed to end after the save");
    Expect(IsWindow(main.window) != 0 && !installer.ExitCode(),
           "the window still there once the completion box is answered: Escape during the save "
           "closed nothing");
    Type(main.window, {VK_ESCAPE});
    ExpectNumber(ExpectExit(installer), 0, "exit code once Escape closed the window");
    ExpectBytes(stage.List(), TypicalListInstalled, "the list at the end");
}

} // namespace

Scenarios SaveScenarios() {
    Scenarios scenarios = {
        {"save: killed at moments spread over the save of a 30 MB list", KilledWhileSaving},
        {"save: two installers clicked at once, ten times", TwoInstallersAtOnce},
        {"save: another program reading the list whenever it can, ten installs quiet and ten "
         "with OK",
         ReaderAtTheList},
        {"save: another program refused the list between the installer's read and its save",
         RefusedWhileHeld},
        {"save: the list's open stalls for 8 s, the window answers, Tab moves the focus, the "
         "session may not end; Escape closes it once the save is over",
         WindowAnswersWhileTheOpenStalls},
    };
    for (const WhileWaiting& user : WhileWaitingCases) {
        scenarios.push_back(
            {"save: list and turn held for 8 s, the window answers; " + user.name,
             [&user](Session& session) { WindowAnswersWhileWaiting(session, user); }});
    }
    return scenarios;
}

} // namespace e2e
