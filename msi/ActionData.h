#pragma once

#include <string>
#include <string_view>

namespace msi {

// What the package hands its deferred custom action in CustomActionData: the installed
// program, the folder for /dir= (empty: none) and the file for /log=, in that order, each
// after a "|", which no Windows path holds.
struct TActionData {
    std::wstring Program;
    std::wstring HostFolder;
    std::wstring LogFile;
};

// The fields of a CustomActionData value. Throws platform::Error with the text the MSI log
// shows when it does not hold exactly three fields, or no program.
TActionData ReadActionData(std::wstring_view customActionData);

// One argument as the Windows command line reads it back (platform::CommandLineArguments):
// in double quotes, with the backslashes before a quote, and before the closing quote, doubled.
std::wstring QuotedArgument(std::wstring_view argument);

// The command line that runs the program without a window: the program, /quiet, the /dir=
// when a folder is given, and /log=, each quoted.
std::wstring QuietCommandLine(const TActionData& data);

} // namespace msi
