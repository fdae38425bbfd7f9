#pragma once

#include <optional>
#include <string>

namespace msi {

// The language of what the custom action shows: Japanese where Windows' display language is
// Japanese, English elsewhere. The installation's log lines stay in English, as the
// administrators' guides quote them.
enum class TLanguage { Japanese, English };

// While the program runs: its run of all and the seconds it has run so far. Shown below the
// action's description in Windows Installer's progress dialog.
std::wstring RunningText(TLanguage language, int run, int runs, unsigned long seconds);

// While the action pauses between two runs, for a busy list: the next run, and the seconds
// until it starts.
std::wstring PauseText(TLanguage language, int nextRun, int runs, unsigned long seconds);

// Why the installation fails, shown in a full interface's box and written to every log: the
// program's last exit code (nothing when it was ended after timeoutSeconds), and its log.
std::wstring NotSwitchedOnText(TLanguage language, std::optional<unsigned long> exitCode,
                               unsigned long timeoutSeconds, const std::wstring& logFile);

// The same for a failure of the action's own (the program cannot be started, say), whose text
// is the error's own.
std::wstring ActionFailedText(TLanguage language, const std::wstring& error);

} // namespace msi
