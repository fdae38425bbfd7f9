// The save where Windows answers otherwise than Wine: the calls of the system that a save makes
// are given Windows' answers (a rename that a scanner refuses, the POSIX rename refused by an
// older Windows or another file system, an opening that the redirection trust refuses, a
// final path the system cannot tell), and what comes of them is checked on real files.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/ExitCode.h"
#include "core/FailureHints.h"
#include "core/Installation.h"
#include "core/InstallerError.h"
#include "platform/base/Error.h"
#include "platform/files/ReplaceFile.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"
#include "tests/support/Links.h"
#include "tests/support/TestFolder.h"

namespace {

using platform::ErrorCause;
using platform::FileHandle;
using platform::TRenameForm;
using support::NamesIn;
using support::ReadBytes;
using support::TestFolder;
using support::WriteBytes;
using Names = std::vector<std::wstring>;

// How long the save waits for another program, as the installer does.
constexpr unsigned long Wait = 5000;

// A list that holds "old", alone in a folder of its own.
struct OldList {
    TestFolder folder;
    std::wstring path = folder / L"list.txt";
    OldList() { WriteBytes(path, "old\r\n"); }
};

// The list at path replaced with "new" by a HeldFile that makes its calls of the system with
// calls.
void ReplaceWithNew(const std::wstring& path, const platform::TSaveCalls& calls) {
    platform::HeldFile file(path, Wait, platform::TLinkRule::Follow, calls);
    file.Replace([](const platform::ContentSink& sink) { sink("new\r\n"); });
}

// Whether another program can open path to read it now, sharing all.
bool OthersCanRead(const std::wstring& path) {
    return static_cast<bool>(platform::OpenFileHandle(
        path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING));
}

// What the rename that RefusingRename stands for answers: error, times times (always when
// negative), for the forms that refuses names; then what the system answers. It notes each
// rename it is asked for, and whether the list could be read by others at that moment.
struct Refusals {
    DWORD error = 0;
    int times = 0;
    std::vector<TRenameForm> refused = {TRenameForm::Posix, TRenameForm::Plain};
    std::wstring list;
    std::vector<TRenameForm> asked;
    std::vector<bool> listReadable;
};
Refusals refusals;

// From now on, renames of forms are refused with error, times times (always when negative).
void RefuseRenames(DWORD error, int times,
                   std::vector<TRenameForm> forms = {TRenameForm::Posix, TRenameForm::Plain}) {
    refusals = Refusals();
    refusals.error = error;
    refusals.times = times;
    refusals.refused = std::move(forms);
}

bool RefusingRename(const FileHandle& file, const std::wstring& target, TRenameForm form) {
    refusals.asked.push_back(form);
    refusals.listReadable.push_back(OthersCanRead(refusals.list));
    const bool refuses =
        refusals.times != 0 &&
        std::find(refusals.refused.begin(), refusals.refused.end(), form) != refusals.refused.end();
    if (refuses) {
        if (refusals.times > 0) {
            --refusals.times;
        }
        SetLastError(refusals.error);
        return false;
    }
    return platform::RenameReplacing(file, target, form);
}

// The list at path replaced with "new" by a HeldFile that renames with RefusingRename.
void ReplaceRefused(const std::wstring& path) {
    refusals.list = path;
    refusals.asked.clear();
    refusals.listReadable.clear();
    platform::TSaveCalls calls;
    calls.rename = RefusingRename;
    ReplaceWithNew(path, calls);
}

// What the window and the quiet mode make of a failure: its hint and its exit code.
struct Outcome {
    std::string_view hint;
    cli::ExitCode exitCode;
};
Outcome OutcomeOf(const platform::Error& error) {
    const core::TInstallerError installerError(error);
    return {core::FailureHintFor(installerError), cli::ExitCodeFor(installerError.Cause())};
}

// A scanner or an indexer that opens the list a moment after it changed refuses a rename that
// replaces it; the rename is tried again, while another program may hold the list, for the
// wait of an opening. A refusal of any other kind is the failure it always was.
TEST(RenameRefusedTest, IsTriedAgainWhileAnotherProgramHoldsTheList) {
    struct Case {
        const char* name;
        DWORD error;
        int times;
        bool installs;
        ErrorCause cause;
        core::TFailure failure;
        cli::ExitCode exitCode;
        bool atOnce;
    };
    const std::vector<Case> cases = {
        {"sharing violation twice", ERROR_SHARING_VIOLATION, 2, true, {}, {}, {}, true},
        {"access denied twice", ERROR_ACCESS_DENIED, 2, true, {}, {}, {}, true},
        {"lock violation twice", ERROR_LOCK_VIOLATION, 2, true, {}, {}, {}, true},
        {"sharing violation for good", ERROR_SHARING_VIOLATION, -1, false, ErrorCause::Busy,
         core::TFailure::FileBusy, cli::ExitCode::Busy, false},
        {"access denied for good", ERROR_ACCESS_DENIED, -1, false, ErrorCause::Busy,
         core::TFailure::FileBusy, cli::ExitCode::Busy, false},
        {"a full disk", ERROR_DISK_FULL, -1, false, ErrorCause::Write, core::TFailure::DiskFull,
         cli::ExitCode::CannotWrite, true},
        {"a write-protected disk", ERROR_WRITE_PROTECT, 1, false, ErrorCause::Write,
         core::TFailure::Other, cli::ExitCode::CannotWrite, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const OldList list;
        const std::wstring& path = list.path;
        RefuseRenames(test.error, test.times);
        const ULONGLONG started = GetTickCount64();
        try {
            ReplaceRefused(path);
            EXPECT_TRUE(test.installs) << "installed";
            EXPECT_EQ(ReadBytes(path), "new\r\n");
        } catch (const platform::Error& error) {
            EXPECT_FALSE(test.installs) << error.what();
            EXPECT_EQ(std::string(error.what()),
                      "Cannot create file " + platform::ShiftJisFromWide(path));
            EXPECT_EQ(error.Cause(), test.cause);
            EXPECT_EQ(error.SystemCode(), test.error);
            const Outcome outcome = OutcomeOf(error);
            EXPECT_EQ(outcome.hint, core::FailureHint(test.failure));
            EXPECT_EQ(outcome.exitCode, test.exitCode);
            EXPECT_EQ(ReadBytes(path), "old\r\n");
        }
        const ULONGLONG took = GetTickCount64() - started;
        if (test.atOnce) {
            EXPECT_LT(took, 1000u);
        } else {
            EXPECT_GE(took, Wait);
        }
        EXPECT_EQ(NamesIn(list.folder.Path()), Names{L"list.txt"});
    }
}

// The POSIX rename replaces the list while it is still held, so no other program opens it in
// between; where the system refuses that form, the list is let go and a plain rename replaces
// it, as it must for a file nobody holds. So it is, at once, for ERROR_ACCESS_DENIED: no handle
// that shares deletion causes it with POSIX semantics (FILE_RENAME_INFORMATION: "existing
// handles to the replaced file continue to be valid"), a mapped image or a filter that ignores
// the flag does, and neither goes away for waiting.
TEST(RenameRefusedTest, APosixRenameRefusedFallsBackToClosingAndRenaming) {
    for (const DWORD error : {DWORD{ERROR_INVALID_PARAMETER}, DWORD{ERROR_NOT_SUPPORTED},
                              DWORD{ERROR_INVALID_FUNCTION}, DWORD{ERROR_ACCESS_DENIED}}) {
        SCOPED_TRACE(error);
        const OldList list;
        RefuseRenames(error, -1, {TRenameForm::Posix});
        ReplaceRefused(list.path);
        EXPECT_EQ(ReadBytes(list.path), "new\r\n");
        EXPECT_EQ(NamesIn(list.folder.Path()), Names{L"list.txt"});
        EXPECT_EQ(refusals.asked,
                  (std::vector<TRenameForm>{TRenameForm::Posix, TRenameForm::Plain}));
        EXPECT_EQ(refusals.listReadable, (std::vector<bool>{false, true}));
    }
}

// A scanner's refusal of the POSIX rename is waited out with the list still held.
TEST(RenameRefusedTest, APosixRenameRefusedByAScannerKeepsTheListHeld) {
    const OldList list;
    RefuseRenames(ERROR_SHARING_VIOLATION, 2, {TRenameForm::Posix});
    ReplaceRefused(list.path);
    EXPECT_EQ(ReadBytes(list.path), "new\r\n");
    // Twice refused, then the system's own answer: Wine refuses the POSIX form.
    ASSERT_GE(refusals.asked.size(), 3u);
    EXPECT_EQ(refusals.listReadable[0], false);
    EXPECT_EQ(refusals.listReadable[1], false);
    EXPECT_EQ(refusals.listReadable[2], false);
}

// Another program renames or removes the list while the installer holds it, or puts its own
// file in the list's place: the held list shares its deletion, and the DELETE right allows both
// deletion and renaming (CreateFileW). It does so, for real, at the moment the save opens the
// list's name to check that it still holds the held list, just before the POSIX rename; the
// save's other openings are the system's.
enum class TSwap {
    PutAnother, // renamed away, and another file put in its place
    MoveAway,   // renamed away, nothing put in its place
    Delete,     // deleted
};

struct Swapping {
    std::wstring list;
    TSwap swap = TSwap::PutAnother;
    int times = 0;       // how many checks it comes before; always when negative
    std::string content; // what the file put in the list's place holds
    int moved = 0;       // how many lists it renamed away, to list.moved1, list.moved2 ...
    int checks = 0;
};
Swapping swapping;

// From now on, the list at list is swapped as swap says at the next times checks.
void SwapTheList(const std::wstring& list, TSwap swap, int times, std::string content = {}) {
    swapping = Swapping();
    swapping.list = list;
    swapping.swap = swap;
    swapping.times = times;
    swapping.content = std::move(content);
}

void Swap() {
    if (swapping.swap == TSwap::Delete) {
        EXPECT_TRUE(DeleteFileW(swapping.list.c_str())) << GetLastError();
        return;
    }
    const std::wstring movedTo = swapping.list + L".moved" + std::to_wstring(++swapping.moved);
    EXPECT_TRUE(MoveFileExW(swapping.list.c_str(), movedTo.c_str(), 0)) << GetLastError();
    if (swapping.swap == TSwap::PutAnother) {
        WriteBytes(swapping.list, swapping.content);
    }
}

FileHandle OpenSwappingTheList(const std::wstring& path, unsigned long access, unsigned long share,
                               unsigned long disposition, unsigned long flags) {
    if (access == FILE_READ_ATTRIBUTES) {
        ++swapping.checks;
        if (swapping.times != 0) {
            if (swapping.times > 0) {
                --swapping.times;
            }
            Swap();
            // A file deleted while open stays until its last handle closes, and "subsequent
            // calls to CreateFile to open the file fail with ERROR_ACCESS_DENIED" (DeleteFileW);
            // Wine opens it as before.
            if (swapping.swap == TSwap::Delete) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FileHandle();
            }
        }
    }
    return platform::OpenFileHandle(path, access, share, disposition, flags);
}

platform::TSaveCalls SwappingCalls() {
    platform::TSaveCalls calls;
    calls.open = OpenSwappingTheList;
    return calls;
}

// error is the busy list's "Cannot create file", for the list at path: the busy hint in the
// window, exit code 1618 in the quiet mode.
void ExpectBusySave(const platform::Error& error, const std::wstring& path) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + platform::ShiftJisFromWide(path));
    EXPECT_EQ(error.Cause(), ErrorCause::Busy);
    const Outcome outcome = OutcomeOf(error);
    EXPECT_EQ(outcome.hint, core::FailureHint(core::TFailure::FileBusy));
    EXPECT_EQ(outcome.exitCode, cli::ExitCode::Busy);
}

// The held file's save writes nothing where its name no longer holds it: the other program's
// file keeps what it holds, and so does the one that was read, wherever it went.
TEST(ListSwappedTest, TheSaveWritesNothingOverTheOtherProgramsFile) {
    const OldList list;
    SwapTheList(list.path, TSwap::PutAnother, 1, "the other program's\r\n");
    try {
        ReplaceWithNew(list.path, SwappingCalls());
        ADD_FAILURE() << "saved";
    } catch (const platform::FileSwappedError& error) {
        ExpectBusySave(error, list.path);
    }
    EXPECT_EQ(swapping.checks, 1);
    EXPECT_EQ(ReadBytes(list.path), "the other program's\r\n");
    EXPECT_EQ(ReadBytes(list.path + L".moved1"), "old\r\n");
    EXPECT_EQ(NamesIn(list.folder.Path()), (Names{L"list.txt", L"list.txt.moved1"}));
}

// A list of two learning files, TT off, with a line that tells the lists apart.
std::string ListWith(const std::string& line, const std::string& ttVersion,
                     const std::string& ttOnOff) {
    return line + "\r\nTT\r\nVersion\r\n" + ttVersion + "\r\nOnOff\r\n" + ttOnOff +
           "\r\nTJ\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n";
}

// The installer switches TT on in the list at path, with the save's calls of the system calls.
void SwitchOnTT(const std::wstring& path, const platform::TSaveCalls& calls) {
    core::SwitchOnLearningFile(platform::ShiftJisFromWide(path), "TT", {}, calls);
}

// The installation starts again from the read: the list put in the old one's place is the one
// switched on, with its own lines, and the old one is left as it was read.
TEST(ListSwappedTest, TheInstallationReadsTheListAgain) {
    const OldList list;
    WriteBytes(list.path, ListWith("read first", "1", "OFF"));
    SwapTheList(list.path, TSwap::PutAnother, 1, ListWith("put in its place", "2", "OFF"));
    SwitchOnTT(list.path, SwappingCalls());
    EXPECT_EQ(swapping.checks, 2);
    EXPECT_EQ(ReadBytes(list.path), ListWith("put in its place", "10", "ON"));
    EXPECT_EQ(ReadBytes(list.path + L".moved1"), ListWith("read first", "1", "OFF"));
    EXPECT_EQ(NamesIn(list.folder.Path()), (Names{L"list.txt", L"list.txt.moved1"}));
}

// A list swapped at every save is busy: after a few reads the installation fails as for a list
// held open elsewhere, and no list, neither the one under the name nor one renamed away, is
// written.
TEST(ListSwappedTest, AListSwappedAtEverySaveIsBusy) {
    const OldList list;
    WriteBytes(list.path, ListWith("read first", "1", "OFF"));
    SwapTheList(list.path, TSwap::PutAnother, -1, ListWith("put in its place", "2", "OFF"));
    try {
        SwitchOnTT(list.path, SwappingCalls());
        ADD_FAILURE() << "installed";
    } catch (const platform::Error& error) {
        ExpectBusySave(error, list.path);
    }
    EXPECT_EQ(swapping.checks, 4);
    EXPECT_EQ(ReadBytes(list.path), ListWith("put in its place", "2", "OFF"));
    EXPECT_EQ(ReadBytes(list.path + L".moved1"), ListWith("read first", "1", "OFF"));
    for (const wchar_t* moved : {L".moved2", L".moved3", L".moved4"}) {
        EXPECT_EQ(ReadBytes(list.path + moved), ListWith("put in its place", "2", "OFF"));
    }
    EXPECT_EQ(NamesIn(list.folder.Path()),
              (Names{L"list.txt", L"list.txt.moved1", L"list.txt.moved2", L"list.txt.moved3",
                     L"list.txt.moved4"}));
}

// A list renamed away or deleted while it is held is not written back: the installation reads
// it again, finds none, and fails as for a missing list. One renamed away keeps what it held.
TEST(ListSwappedTest, AListRemovedIsNotWrittenBack) {
    for (const TSwap swap : {TSwap::MoveAway, TSwap::Delete}) {
        SCOPED_TRACE(static_cast<int>(swap));
        const OldList list;
        WriteBytes(list.path, ListWith("read first", "1", "OFF"));
        SwapTheList(list.path, swap, 1);
        try {
            SwitchOnTT(list.path, SwappingCalls());
            ADD_FAILURE() << "installed";
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Cannot open file " + platform::ShiftJisFromWide(list.path));
            EXPECT_EQ(error.SystemCode(), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
            EXPECT_EQ(OutcomeOf(error).hint, core::FailureHint(core::TFailure::DataMissing));
        }
        EXPECT_EQ(swapping.checks, 1);
        if (swap == TSwap::MoveAway) {
            EXPECT_EQ(ReadBytes(list.path + L".moved1"), ListWith("read first", "1", "OFF"));
            EXPECT_EQ(NamesIn(list.folder.Path()), Names{L"list.txt.moved1"});
        } else {
            EXPECT_EQ(NamesIn(list.folder.Path()), Names{});
        }
    }
}

// The redirection trust (set by an elevated quiet run, and by Windows Installer for its
// children) refuses to open a file through a junction that a standard user made, with
// ERROR_UNTRUSTED_MOUNT_POINT: the refused link of exit code 10, with the link's hint.
FileHandle OpenThroughAnUntrustedLink(const std::wstring&, unsigned long, unsigned long,
                                      unsigned long, unsigned long) {
    SetLastError(448);
    return FileHandle();
}

TEST(UntrustedLinkTest, IsTheRefusedLink) {
    const OldList list;
    const std::wstring& path = list.path;
    platform::TSaveCalls calls;
    calls.open = OpenThroughAnUntrustedLink;
    try {
        platform::HeldFile file(path, Wait, platform::TLinkRule::Refuse, calls);
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  platform::ShiftJisFromWide(path) +
                      " leads through a link that a user made; the system refused to follow it");
        EXPECT_EQ(error.Cause(), ErrorCause::Redirected);
        EXPECT_EQ(error.SystemCode(), 448u);
        const Outcome outcome = OutcomeOf(error);
        EXPECT_EQ(outcome.hint, core::FailureHint(core::TFailure::Redirected));
        EXPECT_EQ(outcome.exitCode, cli::ExitCode::Redirected);
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

// Where the system does not let this program make the new file with the right to give it an
// owner, the new file is made without it, and the list is saved all the same.
FileHandle RefusingTheRightToGiveOwners(const std::wstring& path, unsigned long access,
                                        unsigned long share, unsigned long disposition,
                                        unsigned long flags) {
    if (disposition == CREATE_NEW && (access & WRITE_OWNER) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FileHandle();
    }
    return platform::OpenFileHandle(path, access, share, disposition, flags);
}

TEST(OwnerRightRefusedTest, TheListIsSavedWithoutIt) {
    const OldList list;
    platform::TSaveCalls calls;
    calls.open = RefusingTheRightToGiveOwners;
    ReplaceWithNew(list.path, calls);
    EXPECT_EQ(ReadBytes(list.path), "new\r\n");
    EXPECT_EQ(NamesIn(list.folder.Path()), Names{L"list.txt"});
}

// Where the system cannot tell where the list lives, in any form, a learner's run saves a
// plain file under its path as written, and refuses one whose name is a link rather than
// replacing the link with a plain file.
std::vector<platform::TPathForm> askedForms;

std::wstring UnknownFinalPath(const FileHandle&, platform::TPathForm form) {
    askedForms.push_back(form);
    throw platform::InOutError(ERROR_MORE_DATA);
}

void ReplaceWithoutFinalPath(const std::wstring& path, platform::OpenFunction open) {
    askedForms.clear();
    platform::TSaveCalls calls;
    calls.finalPath = UnknownFinalPath;
    calls.open = open;
    ReplaceWithNew(path, calls);
}

TEST(UnknownFinalPathTest, APlainFileIsSavedUnderItsPath) {
    const TestFolder folder;
    support::MakeFolders(folder / L"real");
    WriteBytes(folder / L"real\\list.txt", "old\r\n");
    // A linked folder on the way is followed, as the rename follows it.
    const support::SymbolicLink folderLink(folder / L"linked folder", folder / L"real");
    for (const std::wstring& path :
         {folder / L"real\\list.txt", folder / L"linked folder\\list.txt"}) {
        WriteBytes(folder / L"real\\list.txt", "old\r\n");
        ReplaceWithoutFinalPath(path, platform::OpenFileHandle);
        EXPECT_EQ(ReadBytes(folder / L"real\\list.txt"), "new\r\n");
        EXPECT_EQ(NamesIn(folder / L"real"), Names{L"list.txt"});
        EXPECT_EQ(askedForms, (std::vector<platform::TPathForm>{platform::TPathForm::Normalized,
                                                                platform::TPathForm::Opened,
                                                                platform::TPathForm::VolumeGuid}));
    }
}

// Wine shows a symbolic link as the file it points to, even to an opening that follows no
// link; Windows opens the link itself, another file than the list. This stands for that link.
std::wstring linkItself;

FileHandle OpenLinksAsWindowsDoes(const std::wstring& path, unsigned long access,
                                  unsigned long share, unsigned long disposition,
                                  unsigned long flags) {
    const bool followsNoLink = (flags & FILE_FLAG_OPEN_REPARSE_POINT) != 0;
    return platform::OpenFileHandle(followsNoLink ? linkItself : path, access, share, disposition,
                                    flags);
}

TEST(UnknownFinalPathTest, AListWhoseNameIsALinkIsRefused) {
    const TestFolder folder;
    linkItself = folder / L"the link itself";
    WriteBytes(linkItself, "");
    support::MakeFolders(folder / L"real");
    support::MakeFolders(folder / L"links");
    WriteBytes(folder / L"real\\list.txt", "old\r\n");
    const support::SymbolicLink link(folder / L"links\\list.txt", folder / L"real\\list.txt");
    const std::wstring path = folder / L"links\\list.txt";
    try {
        ReplaceWithoutFinalPath(path, OpenLinksAsWindowsDoes);
        ADD_FAILURE() << "saved";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot tell where " + platform::ShiftJisFromWide(path) + " leads");
        EXPECT_EQ(error.Cause(), ErrorCause::Redirected);
        EXPECT_EQ(error.SystemCode(), static_cast<unsigned long>(ERROR_MORE_DATA));
        EXPECT_EQ(OutcomeOf(error).exitCode, cli::ExitCode::Redirected);
    }
    EXPECT_EQ(ReadBytes(folder / L"real\\list.txt"), "old\r\n");
    // The link is still a link: what the real file holds, it shows.
    WriteBytes(folder / L"real\\list.txt", "written where it lives\r\n");
    EXPECT_EQ(ReadBytes(path), "written where it lives\r\n");
    EXPECT_EQ(NamesIn(folder / L"real"), Names{L"list.txt"});
    EXPECT_EQ(NamesIn(folder / L"links"), Names{L"list.txt"});
    EXPECT_EQ(ReadBytes(linkItself), "");
}

} // namespace
