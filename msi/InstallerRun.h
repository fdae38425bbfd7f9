#pragma once

#include <functional>
#include <string>

#include "msi/ActionData.h"

namespace msi {

// How long the custom action waits for one run of the program, in milliseconds: far beyond the
// program's own waits (five seconds for the installers' turn, five more for a busy list), so
// that only a program that hangs reaches it. Run as SYSTEM in session 0, it may hang where no
// one sees it (a box nobody can answer); msiexec, and with it the PC's start-up, would wait for
// it for ever.
inline constexpr unsigned long ProgramTimeout = 10 * 60 * 1000;

// What the custom action does with its data: runs the program /quiet, again for a while when
// the list is busy, and says through log (one line a call) what each run came to. Returns
// ERROR_SUCCESS when the learning file is switched on, else ERROR_INSTALL_FAILURE (1603). A run
// still going after timeout milliseconds is ended, and the installation fails. Throws
// platform::Error when the program cannot be started.
unsigned int RunProgram(const TActionData& data, unsigned long timeout,
                        const std::function<void(const std::wstring&)>& log);

} // namespace msi
