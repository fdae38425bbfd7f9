// The installer as a learner starts it (not elevated) and as deployment tools start it
// (elevated): a learner's follows links to the list where they lead, as any program does; an
// elevated one refuses them (the failure scenarios show that in the window and with /quiet)
// and changes nothing. A plain list installs either way.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Installation.h"
#include "platform/base/FileHandle.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/InstallWithOk.h"
#include "tests/e2e/driver/LinkedLists.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/QuietRun.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/support/NotElevated.h"

namespace e2e {

namespace {

void PutPackage(Stage& stage) {
    stage.PutInstaller();
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
}

void ExpectExitCode(const QuietRun& run, DWORD exitCode, const std::string& what) {
    ExpectNumber(run.exitCode, exitCode, what + " (output: " + run.output + ")");
}

// The file the list's path leads to is switched on, and only it: nothing is left beside it,
// and a link is still a link, so that what the file holds the list's path shows.
void ExpectSwitchedOnWhereItLives(const Stage& stage, const std::wstring& real) {
    ExpectBytes(ReadBytes(real), TypicalListInstalled, "the file the list's path leads to");
    ExpectBytes(stage.List(), TypicalListInstalled, "the list read by its path");
    ExpectOnlyTheList(real);
    WriteBytes(real, "changed where it lives\r\n");
    ExpectBytes(stage.List(), "changed where it lives\r\n", "the list, still a link");
}

void InWindowNotElevated(Session& session, const LinkedList& way) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring real = way.put(stage);
    stage.StartNotElevated();
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectSwitchedOnWhereItLives(stage, real);
    Answer(done.window, "OK");
    WaitUsable(installer, main);
}

void QuietNotElevated(Session& session, const LinkedList& way) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring real = way.put(stage);
    stage.StartNotElevated();
    ExpectExitCode(RunQuietly(stage, L"/check"), 9, "/check before");
    ExpectExitCode(RunQuietly(stage, L"/quiet"), 0, "/quiet");
    ExpectExitCode(RunQuietly(stage, L"/check"), 0, "/check after");
    ExpectSwitchedOnWhereItLives(stage, real);
}

// /check elevated reads nothing through the link either.
void CheckElevated(Session& session, const LinkedList& way) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring real = way.put(stage);
    ExpectExitCode(RunQuietly(stage, L"/check"), 10, "/check");
    ExpectBytes(ReadBytes(real), TypicalList, "the file the link leads to");
    ExpectOnlyTheList(real);
}

void PlainListNotElevated(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    stage.StartNotElevated();
    const QuietRun run = RunQuietly(stage, L"/quiet");
    ExpectExitCode(run, 0, "/quiet");
    // The process mitigations are an elevated run's alone.
    for (const std::string& text : run.Texts()) {
        Expect(text.rfind("Process mitigations", 0) != 0, "no line " + text);
    }
    ExpectBytes(stage.List(), TypicalListInstalled, "the list after /quiet");
    stage.PutList(TypicalList);
    InstallWithOk(stage, TypicalListInstalled);
}

// An elevated run makes no log where a linked folder leads, and still installs.
void LogThroughALinkedFolder(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const std::wstring real = Stage::Root + L"\\real logs";
    const std::wstring linked = Stage::Root + L"\\logs";
    MakeFolders(real);
    stage.PutLink(linked, real);
    const QuietRun run = RunQuietly(stage, L"/quiet \"/log=" + linked + L"\\install.log\"");
    ExpectExitCode(run, 8, "/quiet");
    const std::string refusal = "Error: Cannot write the log " + Utf8(linked) +
                                "\\install.log: " + Utf8(linked) + " leads to " + Utf8(real) +
                                " through a link; an elevated installer follows no links.";
    const std::vector<std::string> texts = run.Texts();
    Expect(texts.size() >= 2 && texts[texts.size() - 2] == refusal,
           "the line " + refusal + " in the output: " + run.output);
    Expect(FileNamesIn(real).empty(), "no log made where the link leads");
    ExpectBytes(stage.List(), TypicalListInstalled, "the list");
}

// The installers' turn at the list, as every installer names it.
std::wstring TurnName() {
    return std::wstring(core::ListTurnName);
}

bool HasLine(const QuietRun& run, const std::string& line) {
    const std::vector<std::string> texts = run.Texts();
    return std::find(texts.begin(), texts.end(), line) != texts.end();
}

// Any user can take the installers' turn at the list in the namespace that SYSTEM's runs
// share, and keep it. The run goes on after its wait and says so.
void TurnKeptByAnotherProgram(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const platform::KernelHandle turn(CreateMutexW(nullptr, TRUE, TurnName().c_str()));
    Expect(turn.Get() != nullptr, "the installers' turn taken");
    const QuietRun run = RunQuietly(stage, L"/quiet");
    ExpectExitCode(run, 0, "/quiet");
    const std::string waiting =
        "Waiting for the installers' turn at the list, which another program has";
    const std::string warning = "Warning: another program kept the installers' turn at the list "
                                "for 5 seconds; going on without it";
    Expect(HasLine(run, waiting) && HasLine(run, warning),
           "the lines " + waiting + " and " + warning + " in the output: " + run.output);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list");
}

// Any user can also make the turn's name first as something that is no mutex. The run goes on
// without its turn, the list held alone while it is saved, and says so.
void TurnNameTakenByAnotherObject(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    const platform::KernelHandle squatter(CreateEventW(nullptr, TRUE, FALSE, TurnName().c_str()));
    Expect(squatter.Get() != nullptr, "an event of the turn's name made");
    const QuietRun run = RunQuietly(stage, L"/quiet");
    ExpectExitCode(run, 0, "/quiet");
    const std::string warning = "Warning: the installers' turn at the list, " + Utf8(TurnName()) +
                                ", cannot be opened (error 6); going on without it, the list "
                                "held alone while it is saved";
    Expect(HasLine(run, warning), "the line " + warning + " in the output: " + run.output);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list");
}

// Whether an installer has the turn now. One that nobody has is taken here for a moment and
// given back.
bool TurnIsTaken() {
    const platform::KernelHandle turn(OpenMutexW(SYNCHRONIZE, FALSE, TurnName().c_str()));
    if (!turn) {
        return false;
    }
    const DWORD result = WaitForSingleObject(turn.Get(), 0);
    if (result == WAIT_OBJECT_0 || result == WAIT_ABANDONED) {
        ReleaseMutex(turn.Get());
        return false;
    }
    return result == WAIT_TIMEOUT;
}

// An output for a run whose lines the log keeps, so that they do not go to the driver's console.
platform::FileHandle Nowhere() {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    return platform::FileHandle(CreateFileW(L"NUL", GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                            OPEN_EXISTING, 0, nullptr));
}

// A learner's run (not elevated, the linked token's) while an elevated run has the turn: it
// waits for the elevated run, which made the turn with its own token, and then installs.
void NotElevatedWaitsForAnElevatedRun(Session& session) {
    Stage stage(session);
    PutPackage(stage);
    // Held, so that the elevated run keeps its turn for its whole wait for the list.
    stage.Hold(stage.WideListPath(), 0);
    const std::wstring elevatedLog = Stage::Root + L"\\elevated.log";
    const std::wstring learnerLog = Stage::Root + L"\\learner.log";
    const platform::FileHandle nowhere = Nowhere();
    InstallerProcess& elevated =
        stage.Start(L"/quiet \"/log=" + elevatedLog + L"\"", nowhere.Get());
    WaitFor("the elevated run to take the installers' turn", TurnIsTaken);
    const platform::KernelHandle notElevated = support::NotElevatedToken();
    const InstallerProcess learner(stage.Exe(), Stage::Root, L"/quiet \"/log=" + learnerLog + L"\"",
                                   nowhere.Get(), 0, notElevated.Get());
    ExpectNumber(WaitForExit(elevated, QuietWait), 1618, "the elevated run on a held list");
    stage.Release();
    ExpectNumber(WaitForExit(learner, QuietWait), 0, "the learner's run");
    const std::vector<std::string> texts = LogTexts(ReadBytes(learnerLog).substr(3));
    const std::string waiting =
        "Waiting for the installers' turn at the list, which another program has";
    Expect(std::find(texts.begin(), texts.end(), waiting) != texts.end(),
           "the line " + waiting + " in the learner's log: " + ReadBytes(learnerLog));
    for (const std::string& text : texts) {
        Expect(!text.starts_with("Warning:") && !text.starts_with("Process mitigations"),
               "a learner's run that had its turn: " + text);
    }
    ExpectBytes(stage.List(), TypicalListInstalled, "the list");
}

} // namespace

Scenarios ElevationScenarios() {
    Scenarios scenarios;
    for (const LinkedList& way : LinkedLists()) {
        scenarios.push_back({"not elevated: " + way.name + ", OK switches on where it leads",
                             [&way](Session& session) { InWindowNotElevated(session, way); }});
        scenarios.push_back({"not elevated: " + way.name + ", /quiet switches on where it leads",
                             [&way](Session& session) { QuietNotElevated(session, way); }});
        scenarios.push_back({"elevated: " + way.name + ", /check refuses it",
                             [&way](Session& session) { CheckElevated(session, way); }});
    }
    scenarios.push_back(
        {"not elevated: a plain list installs, with /quiet and OK", PlainListNotElevated});
    scenarios.push_back({"elevated: a log through a linked folder", LogThroughALinkedFolder});
    scenarios.push_back(
        {"elevated: the installers' turn kept by another program", TurnKeptByAnotherProgram});
    scenarios.push_back(
        {"elevated: the installers' turn's name taken by an event", TurnNameTakenByAnotherObject});
    scenarios.push_back(
        {"not elevated: waits for the turn an elevated run has", NotElevatedWaitsForAnElevatedRun});
    return scenarios;
}

} // namespace e2e
