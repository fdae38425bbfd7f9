#pragma once

#include <functional>
#include <string>

#include "msi/ActionData.h"
#include "msi/ActionTexts.h"

namespace msi {

// How long the custom action waits for one run of the program, in milliseconds: far beyond the
// program's own waits (five seconds each, at most four in a run: the read of UserDirectory.txt,
// the installers' turn, the list's opening and its rename), so that only a program that hangs
// reaches it. Run as SYSTEM in session 0, it may hang where no one sees it (a box nobody can
// answer); msiexec, and with it the PC's start-up, would wait for it for ever.
inline constexpr unsigned long ProgramTimeout = 10 * 60 * 1000;

// What the custom action says to Windows Installer as it goes, and what it hears back.
struct TInstallerTalk {
    // A line for the installation's log only.
    std::function<void(const std::wstring&)> Log;
    // Why the installation fails: shown where the installation has a window, and logged.
    std::function<void(const std::wstring&)> Fail;
    // What the action is waiting for, at the start of each run and about once a second while
    // it waits; false once the user has asked to cancel the installation.
    std::function<bool(const std::wstring&)> Tell;
};

// What the custom action does with its data: runs the program /quiet, again for a while when
// the list is busy, and says through talk what each run came to, in language where the user
// reads it. Returns ERROR_SUCCESS when the learning file is switched on, ERROR_INSTALL_USEREXIT
// (1602) when the user cancelled (a program still running then is ended first, and waited for
// until it is gone, up to 30 seconds), else ERROR_INSTALL_FAILURE (1603). A run still going after
// timeout milliseconds is ended, and the installation fails. Throws platform::Error when the
// program cannot be started.
unsigned int RunProgram(const TActionData& data, unsigned long timeout, TLanguage language,
                        const TInstallerTalk& talk);

} // namespace msi
