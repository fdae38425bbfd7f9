#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/ReplaceFile.h"

namespace core {

// How long, in milliseconds, an installer waits for its turn at the list, and for a list or a
// UserDirectory.txt that another program holds open, before it goes on without its turn or
// reports the file as busy.
inline constexpr unsigned long ListWait = 5000;

// What becomes of an installer's turn at the list, told to whoever keeps a record of the run.
// Each may be left empty.
struct TTurnWatch {
    // Another program has the turn now; this installer waits for it.
    std::function<void()> Waiting;
    // Another program kept the turn for ListWait; the installer goes on without it.
    std::function<void()> NotHad;
    // The turn's name could be neither made nor opened, for the system's error; the installer
    // goes on without it.
    std::function<void(unsigned long error)> Unavailable;
};

// The name of the installers' turn at the list: each installer holds it from reading the list
// to writing it back, so that none writes back a list another has changed since it was read. In
// the global namespace, so that a learner's run, an elevated one and SYSTEM's in session 0
// meet: each session's Local\ names are its own.
inline constexpr std::wstring_view ListTurnName = L"Global\\Orvandale_FileInstaller.FileInfo";

// The steps of an installation that need no user: the window's OK and the quiet install take
// the same ones, in the same order, with the same errors. UserDirectory.txt and the list are
// opened under platform::LinkRuleForUsersFiles: an elevated installer refuses any that links
// lead to, with the cause Redirected. Every failure of the files is a TInstallerError, which
// says what it means for the user.

// The user data directory named on the first line of the UserDirectory.txt at
// userDirectoryFile, saved in Shift-JIS or UTF-8. Waits a few seconds for a file that another
// program holds open. Fails as ReadFirstLine does, and refuses a file saved as UTF-16.
std::string ReadUserDataDirectory(const std::string& userDirectoryFile);

// Switches the learning file code on in Orvandale's list at fileInfoPath and writes the list
// back, as TFileInfoList's LoadFromFile, MarkInstalled and SaveToFile do, with their errors.
// The list is held from the read to the write, so that no other program changes it between
// the two; another installer at it first is waited for, and so is, for a few seconds, another
// program that holds it open. One still holding it after that gives "Cannot open file %s" or
// "Cannot create file %s", as it would have to reading or writing, with the cause Busy.
// Another program that keeps the installers' turn for longer than that is not waited for: the
// installer goes on without its turn, and so it does when the turn cannot be had at all; the
// list's own hold still keeps the save whole. watch hears of each. Where another program
// renamed or removed the list, or put another file in its place, while it was held, nothing is
// written: the installer starts again from the read, a few times at most, and then reports
// "Cannot create file %s" with the cause Busy. The list's save makes its calls of the system
// with calls; tests give ones that answer as Windows, a slow disk or a server would.
void SwitchOnLearningFile(const std::string& fileInfoPath, std::string_view code,
                          const TTurnWatch& watch = {}, const platform::TSaveCalls& calls = {});

// Whether the learning file code is switched on in the list at fileInfoPath: its "Version" is
// "10" and its "OnOff" is "ON". Changes nothing. Reads the list once no installer is writing
// it, or without the turn as SwitchOnLearningFile goes on. Fails as LoadFromFile does.
bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code,
                              const TTurnWatch& watch = {});

} // namespace core
