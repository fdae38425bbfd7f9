#pragma once

#include <string_view>

#include "platform/base/Error.h"

namespace cli {

// How a run without a window ends, one number a cause. Administrators' scripts and deployment
// tools act on these numbers, so each keeps its meaning for good.
enum class ExitCode : int {
    Installed = 0,     // switched on now; with /check, found switched on
    Unexpected = 1,    // a failure the program does not know by cause
    NoMarker = 2,      // no DBF_<code>.txt beside the program
    HostNotFound = 3,  // no UserDirectory.txt in Orvandale's folder
    CannotRead = 4,    // the list or UserDirectory.txt cannot be read
    CannotWrite = 5,   // the list cannot be written; it is as it was
    ListRefused = 6,   // the list has no entry for the learning file, a NUL byte or a key missing
    BadArguments = 7,  // an unknown switch, a switch without its value, switches that conflict
    LogNotWritten = 8, // all else went well, but the log could not be written
    NotSwitchedOn = 9, // /check: the list is read, the learning file is not switched on
    Redirected = 10,   // UserDirectory.txt, the list or the log reached through a link (elevated
                       // runs), by a second name (elevated runs), or not a file on a disk
    Busy = 1618,       // another program holds the list or UserDirectory.txt: try again later
};

// The exit code of a failure with cause.
ExitCode ExitCodeFor(platform::ErrorCause cause);

// What code says, in the words of the administrators' guide's table (docs/administrators.md):
// "installed", "Orvandale not found", ...
std::wstring_view ExitCodeMeaning(ExitCode code);

// The same in Japanese, as the Japanese guide's table names the meaning of code
// (docs/ja/administrators.md): "学習ファイル一覧の内容に問題がある", ...
std::wstring_view ExitCodeMeaningInJapanese(ExitCode code);

} // namespace cli
