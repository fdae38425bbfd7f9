// Installing and checking without a window, as deployment tools run the installer: never a
// window or a box, one exit code a cause, the log's lines, and the window still there for
// every other command line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process/ExecutableFolder.h"
#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/FailureCases.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/QuietRun.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/support/ChildProcess.h"

namespace e2e {

namespace {

// UTF-8, as the log writes them, of the installer's Shift-JIS texts.
std::string Utf8OfShiftJis(const std::string& shiftJis) {
    return Utf8(platform::WideFromShiftJis(shiftJis));
}

// An installer folder with its marker, the typical list and Orvandale in its usual place.
void PutPackage(Stage& stage, const std::wstring& exeName = L"Orvandale_FileInstaller.exe") {
    stage.PutInstaller(L"installer", exeName);
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
}

// Fails unless the run ended with exitCode and its last line says so.
void ExpectExitLine(const QuietRun& run, DWORD exitCode) {
    const std::vector<std::string> texts = run.Texts();
    const std::string exitLine = "Exit code " + std::to_string(exitCode) + ": ";
    Expect(!texts.empty() && texts.back().rfind(exitLine, 0) == 0,
           "a last line starting " + exitLine + "in the output: " + run.output);
    ExpectNumber(run.exitCode, exitCode, "the exit code");
}

// The same, and the line before says "Error: " and error (UTF-8); with no error, no line says
// "Error: ".
void ExpectEnd(const QuietRun& run, DWORD exitCode, const std::string& error) {
    ExpectExitLine(run, exitCode);
    const std::vector<std::string> texts = run.Texts();
    if (!error.empty()) {
        Expect(texts.size() >= 2, "an error line");
        ExpectBytes(texts[texts.size() - 2], "Error: " + error, "the error line");
        return;
    }
    for (const std::string& text : texts) {
        Expect(text.rfind("Error: ", 0) != 0, "no error line, but " + text);
    }
}

void ExpectListUnchanged(const Stage& stage, const std::string& before) {
    ExpectBytes(stage.List(), before, "the list");
    ExpectOnlyTheList(stage.WideListPath());
}

void ExpectInstalled(const Stage& stage) {
    ExpectListUnchanged(stage, TypicalListInstalled);
}

// A folder under the stage's root holding a UserDirectory.txt that names the data folder.
std::wstring PutHostIn(Stage& stage, const std::wstring& name) {
    const std::wstring folder = Stage::Root + L"\\" + name;
    stage.PutHost(folder);
    return folder;
}

void EverySpellingInstalls(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    for (const std::wstring spelling :
         {L"/quiet", L"/S", L"/s", L"/SILENT", L"/VERYSILENT", L"/Quiet", L"/verysilent"}) {
        stage.PutList(TypicalList);
        ExpectEnd(RunQuietly(stage, spelling), 0, "");
        ExpectInstalled(stage);
    }
}

// A cause of the run's own, on a stage with the package in place.
struct QuietCase {
    std::string name;
    // Changes the stage and returns the arguments.
    std::function<std::wstring(Stage&)> prepare;
    DWORD exitCode;
    std::wstring error; // empty when none
    bool installs;
};

// A log in a folder that is not there.
std::wstring UnwritableLog() {
    return Stage::Root + L"\\no folder\\install.log";
}

const std::vector<QuietCase> QuietCases = {
    {"no marker beside the program",
     [](Stage& stage) {
         RemoveTree(stage.InstallerFolder() + L"\\DBF_TT.txt");
         return L"/quiet";
     },
     2, L"ファイル構成に問題があります", false},
    {"Orvandale elsewhere and no /dir=",
     [](Stage&) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         return L"/quiet";
     },
     3, L"Orvandale がインストールされているフォルダを指定してください", false},
    {"/dir= names a folder without UserDirectory.txt",
     [](Stage&) {
         MakeFolders(Stage::Root + L"\\空 フォルダ");
         return L"/quiet \"/dir=" + Stage::Root + L"\\空 フォルダ\"";
     },
     3, L"Orvandale がインストールされているフォルダを指定してください", false},
    {"/dir= in quotes names Orvandale's folder, with a space and a trail byte 0x5C",
     [](Stage& stage) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         stage.PutHost();
         return L"/quiet /dir=\"" + stage.HostFolder() + L"\"";
     },
     0, L"", true},
    {"/dir= comes before the usual UserDirectory.txt",
     [](Stage& stage) {
         stage.PutDefaultUserDirectory(stage.DataFolder() + "\\ない");
         stage.PutHost();
         return L"/S \"/DIR=" + stage.HostFolder() + L"\"";
     },
     0, L"", true},
    {"/dir= with trail bytes 0x5C and a final backslash",
     [](Stage& stage) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         return L"/VERYSILENT /dir=" + PutHostIn(stage, L"表計算ソフト") + L"\\";
     },
     0, L"", true},
    {"/dir= names a folder that Shift-JIS cannot spell",
     [](Stage& stage) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         return L"/quiet /dir=" + PutHostIn(stage, L"설치");
     },
     7,
     L"The folder C:\\orvandale-e2e\\설치 cannot be written in Shift-JIS, which Orvandale's files "
     L"use",
     false},
    // As Notepad saves it today, naming the data folder's Japanese name.
    {"UserDirectory.txt saved as UTF-8 with a byte order mark",
     [](Stage& stage) {
         stage.PutDefaultUserDirectoryBytes(Stage::Utf8UserDirectory(true));
         return L"/quiet";
     },
     0, L"", true},
    {"UserDirectory.txt saved as UTF-8 without a byte order mark",
     [](Stage& stage) {
         stage.PutDefaultUserDirectoryBytes(Stage::Utf8UserDirectory(false));
         return L"/quiet";
     },
     0, L"", true},
    {"an unknown switch", [](Stage&) { return L"/quiet /norestart"; }, 7,
     L"Unknown switch /norestart", false},
    {"an argument that is no switch", [](Stage&) { return L"C:\\x.txt /SILENT"; }, 7,
     L"Unknown switch C:\\x.txt", false},
    {"/dir= without a folder", [](Stage&) { return L"/quiet /dir="; }, 7, L"/dir= names no folder",
     false},
    {"/quiet and /check together", [](Stage&) { return L"/quiet /check"; }, 7,
     L"Conflicting switches /quiet and /check", false},
    {"a log that cannot be written does not stop the install",
     [](Stage&) { return L"/quiet \"/log=" + UnwritableLog() + L"\""; }, 8,
     L"Cannot write the log C:\\orvandale-e2e\\no folder\\install.log: Invalid filename.", true},
    {"a log that cannot be written, and no marker",
     [](Stage& stage) {
         RemoveTree(stage.InstallerFolder() + L"\\DBF_TT.txt");
         return L"/quiet \"/log=" + UnwritableLog() + L"\"";
     },
     2, L"Cannot write the log C:\\orvandale-e2e\\no folder\\install.log: Invalid filename.",
     false},
    // Nothing of the log reaches the list: the list is checked byte for byte afterwards.
    {"the log is the list",
     [](Stage&) { return L"/quiet \"/log=" + Stage::WideListPath() + L"\""; }, 8,
     L"Cannot write the log C:\\orvandale-e2e\\ユーザー表\\FileInfo\\FileInfo_PC.txt: it is "
     L"C:\\orvandale-e2e\\ユーザー表\\FileInfo\\FileInfo_PC.txt, which the installer reads.",
     true},
    {"the log is UserDirectory.txt",
     [](Stage&) { return L"/quiet \"/log=" + Stage::DefaultUserDirectoryFile + L"\""; }, 8,
     L"Cannot write the log C:\\Program Files\\Orvandale\\UserDirectory.txt: it is "
     L"C:\\Program Files\\Orvandale\\UserDirectory.txt, which the installer reads.",
     true},
    {"elevated: the log has a second name",
     [](Stage&) {
         WriteBytes(Stage::Root + L"\\install.log", "");
         support::MakeHardLink(Stage::Root + L"\\other.log", Stage::Root + L"\\install.log");
         return L"/quiet \"/log=" + Stage::Root + L"\\install.log\"";
     },
     8,
     L"Cannot write the log C:\\orvandale-e2e\\install.log: C:\\orvandale-e2e\\install.log has 2 "
     L"names (hard links); an elevated installer opens no file with other names.",
     true},
};

void RunCase(Session& session, const QuietCase& quiet) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring arguments = quiet.prepare(stage);
    ExpectEnd(RunQuietly(stage, arguments), quiet.exitCode, Utf8(quiet.error));
    ExpectListUnchanged(stage, quiet.installs ? TypicalListInstalled : TypicalList);
}

// The window's failures, each with its own exit code, the same text, the list as it was; and
// the next quiet install goes through once the cause is gone.
void Fail(Session& session, const FailureCase& failure) {
    Stage stage(session);
    PutPackage(stage, failure.exeName);
    const std::string message = failure.cause(stage);
    const std::string before = IsFile(stage.WideListPath()) ? stage.List() : "";
    ExpectEnd(RunQuietly(stage, L"/quiet"), failure.exitCode, Utf8OfShiftJis(message));
    stage.Release();
    if (before.empty()) {
        Expect(!IsFile(stage.WideListPath()), "no list made where there was none");
    } else {
        ExpectListUnchanged(stage, before);
    }
    failure.fix(stage);
    ExpectEnd(RunQuietly(stage, L"/quiet"), 0, "");
    ExpectInstalled(stage);
}

struct CheckCase {
    std::string name;
    // The list on the stage.
    std::string list;
    DWORD exitCode;
    // Changes the stage further and returns the arguments.
    std::function<std::wstring(Stage&)> prepare = [](Stage&) { return std::wstring(L"/check"); };
};

// LF line ends, which would become CR LF if /check wrote the list.
const std::string SwitchedOnWithLf = "TJ\nVersion\n3\nOnOff\nOFF\nTT\nVersion\n10\nOnOff\nON\n";

const std::vector<CheckCase> CheckCases = {
    {"switched on", SwitchedOnWithLf, 0},
    {"switched off", TypicalList, 9},
    {"version 10, but off", "TT\nVersion\n10\nOnOff\nOFF\nTJ\nOnOff\nON\n", 9},
    {"no entry for the learning file", "TJ\r\nVersion\r\n10\r\nOnOff\r\nON\r\n", 9},
    {"no OnOff in the entry, the next entry's on", "TT\nVersion\n10\nTJ\nVersion\n10\nOnOff\nON\n",
     9},
    {"with /dir=", SwitchedOnWithLf, 0,
     [](Stage& stage) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         stage.PutHost();
         return L"/CHECK \"/dir=" + stage.HostFolder() + L"\"";
     }},
    {"Orvandale elsewhere and no /dir=", SwitchedOnWithLf, 3,
     [](Stage&) {
         RemoveTree(Stage::DefaultUserDirectoryFile);
         return L"/check";
     }},
    {"the list cannot be read", SwitchedOnWithLf, 4,
     [](Stage& stage) {
         RemoveTree(stage.WideListPath());
         return L"/check";
     }},
    {"another program holds the list open for writing", SwitchedOnWithLf, 1618,
     [](Stage& stage) {
         stage.Hold(stage.WideListPath(), 0);
         return L"/check";
     }},
};

// /check reads and changes nothing, whatever it finds.
void Check(Session& session, const CheckCase& check) {
    Stage stage(session);
    PutPackage(stage);
    stage.PutList(check.list);
    const std::wstring arguments = check.prepare(stage);
    ExpectExitLine(RunQuietly(stage, arguments), check.exitCode);
    stage.Release();
    if (IsFile(stage.WideListPath())) {
        ExpectListUnchanged(stage, check.list);
    }
}

void CheckBeforeAndAfter(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    ExpectEnd(RunQuietly(stage, L"/check"), 9, "");
    ExpectBytes(stage.List(), TypicalList, "the list after /check");
    ExpectEnd(RunQuietly(stage, L"/quiet"), 0, "");
    ExpectEnd(RunQuietly(stage, L"/check"), 0, "");
    ExpectInstalled(stage);
}

// The process mitigation policies of an elevated run, all set: Wine's default token is
// elevated, so the installer this driver starts is, and Wine takes every policy (it enforces
// none, so the run shows only that the install goes through with them).
const std::string MitigationsLine =
    "Process mitigations: redirection trust, image load, extension points, strict handle checks";

// The lines of one run, as the log and the console have them.
std::vector<std::string> ExpectedLines(const Stage& stage, const std::wstring& arguments,
                                       const std::vector<std::string>& last) {
    std::vector<std::string> lines = {
        "Orvandale_FileInstaller " + FileVersionOf(stage.Exe()) + ", command line: \"" +
            Utf8(stage.Exe()) + "\" " + Utf8(arguments),
        MitigationsLine,
        "Package folder: " + Utf8(stage.InstallerFolder()),
        "Learning file: TT",
        "UserDirectory.txt: " + Utf8(Stage::DefaultUserDirectoryFile),
    };
    lines.insert(lines.end(), last.begin(), last.end());
    return lines;
}

void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                 const std::string& what) {
    std::string actualText;
    std::string expectedText;
    for (const std::string& line : actual) {
        actualText += line + "\n";
    }
    for (const std::string& line : expected) {
        expectedText += line + "\n";
    }
    ExpectBytes(actualText, expectedText, what);
}

// Three runs into one log in a folder with a Japanese name: an install, a check and a failure,
// each elevated and so with the process mitigations set.
// The console gets the same lines as the log.
void LogLines(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring log = Stage::Root + L"\\ログ 表\\install.log";
    MakeFolders(FolderOf(log));
    const std::string list = "List: " + Utf8OfShiftJis(stage.ListPath());
    const std::wstring logSwitch = L"\"/log=" + log + L"\"";

    std::vector<std::string> all;
    const auto runAndExpect = [&](const std::wstring& arguments,
                                  const std::vector<std::string>& last) {
        const QuietRun run = RunQuietly(stage, arguments);
        const std::vector<std::string> expected = ExpectedLines(stage, arguments, last);
        ExpectLines(run.Texts(), expected, "the console's lines of " + Utf8(arguments));
        all.insert(all.end(), expected.begin(), expected.end());
    };
    runAndExpect(L"/quiet " + logSwitch, {list, "Result: installed", "Exit code 0: installed"});
    runAndExpect(logSwitch + L" /check", {list, "Result: switched on", "Exit code 0: installed"});
    RemoveTree(stage.WideListPath());
    runAndExpect(L"/S " + logSwitch,
                 {list, "Error: Cannot open file " + Utf8OfShiftJis(stage.ListPath()) + ".",
                  "Exit code 4: the list or UserDirectory.txt cannot be read"});

    const std::string bytes = ReadBytes(log);
    const std::string mark = "\xEF\xBB\xBF";
    Expect(bytes.rfind(mark, 0) == 0, "the log to start with UTF-8's byte order mark");
    ExpectLines(LogTexts(bytes.substr(mark.size())), all, "the log");
}

// A launcher may hand a program of the Windows subsystem a standard output that is no open handle
// (STARTF_USESTDHANDLES with a stale value). The run looks at it before it sets strict handle
// checks, under which Windows would end the process at that look (Wine enforces none, so here
// the run shows only that it is sound with such a handle): it runs, logs every line and exits
// with its code.
void StandardOutputNotOpen(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring log = Stage::Root + L"\\install.log";
    const std::wstring arguments = L"/quiet \"/log=" + log + L"\"";
    // A value that is no handle of the installer's: far above the few it has when it starts.
    const auto notOpen = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x7FFFF0));
    InstallerProcess& installer = stage.Start(arguments, notOpen);
    const std::optional<DWORD> code = installer.WaitForExit(QuietWait);
    Expect(code.has_value(), "the quiet run to end");
    ExpectNumber(*code, 0, "the exit code of a run handed a standard output that is not open");
    const std::string bytes = ReadBytes(log);
    const std::string mark = "\xEF\xBB\xBF";
    Expect(bytes.rfind(mark, 0) == 0, "the log to start with UTF-8's byte order mark");
    const std::string list = "List: " + Utf8OfShiftJis(stage.ListPath());
    ExpectLines(
        LogTexts(bytes.substr(mark.size())),
        ExpectedLines(stage, arguments, {list, "Result: installed", "Exit code 0: installed"}),
        "the log of a run handed a standard output that is not open");
    ExpectInstalled(stage);
}

// Typed into a console, the installer writes its lines there: it attaches to the console of
// the program that started it, which handed it no handle.
void ConsoleLines(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring output = Stage::Root + L"\\console.txt";
    const std::wstring parent = platform::ExecutableFolder() + L"\\console_parent.exe";
    const support::ChildProcess started(
        parent, Stage::Root, L"\"" + output + L"\" \"\\\"" + stage.Exe() + L"\\\" /check\"",
        nullptr, CREATE_NEW_CONSOLE);
    const std::optional<DWORD> code = started.WaitForExit(QuietWait + PatientWait);
    Expect(code.has_value(), "console_parent.exe to end");
    ExpectNumber(*code, 9, "the exit code through the console");
    const std::string console = ReadBytes(output);
    for (const std::string line : {"  Learning file: TT\n", "  Exit code 9: not switched on\n"}) {
        Expect(console.find(line) != std::string::npos,
               "the console to show" + line + "but it shows:\n" + console);
    }
}

// Without /quiet or /check the window comes whatever the arguments, and installs from the
// usual place, not from /dir=; nothing is logged.
void WindowIgnoresArguments(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring log = Stage::Root + L"\\window.log";
    InstallerProcess& installer =
        stage.Start(L"/x -quiet --silent /dir=C:\\nowhere \"/log=" + log + L"\" quiet");
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectInstalled(stage);
    Answer(done.window, "OK");
    WaitUsable(installer, main);
    Click(main.window, QuitButton);
    ExpectNumber(ExpectExit(installer), 0, "exit code");
    Expect(!IsFile(log), "no log from the window");
}

} // namespace

Scenarios QuietScenarios() {
    Scenarios scenarios;
    scenarios.push_back({"quiet: every spelling of /quiet installs", EverySpellingInstalls});
    for (const QuietCase& quiet : QuietCases) {
        scenarios.push_back(
            {"quiet: " + quiet.name, [&quiet](Session& session) { RunCase(session, quiet); }});
    }
    for (const FailureCase& failure : FailureCases()) {
        scenarios.push_back({"quiet failure: " + failure.name,
                             [&failure](Session& session) { Fail(session, failure); }});
    }
    for (const CheckCase& check : CheckCases) {
        scenarios.push_back(
            {"check: " + check.name, [&check](Session& session) { Check(session, check); }});
    }
    scenarios.push_back({"check: before and after a quiet install", CheckBeforeAndAfter});
    scenarios.push_back({"quiet: the log's lines, and the console's", LogLines});
    scenarios.push_back({"check: typed into a console, the lines show there", ConsoleLines});
    scenarios.push_back({"quiet: handed a standard output that is not open, it logs and ends",
                         StandardOutputNotOpen});
    scenarios.push_back({"window: arguments without /quiet or /check", WindowIgnoresArguments});
    return scenarios;
}

} // namespace e2e
