#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// What the program was started to do.
enum class TRunMode {
    Window,  // no /quiet and no /check: the window, whatever the other arguments
    Install, // /quiet, /S, /SILENT or /VERYSILENT: install without a window
    Check,   // /check: say by the exit code whether the learning file is switched on
};

// The program's command-line switches. Names are matched in any letter case.
struct TSwitches {
    TRunMode Mode = TRunMode::Window;
    // /dir=FOLDER: Orvandale's installation folder, in place of the usual UserDirectory.txt.
    std::optional<std::wstring> HostFolder;
    // /log=FILE: the file the run's lines are added to.
    std::optional<std::wstring> LogFile;
    // The first thing wrong with the arguments, as the log says it; it stops a run without a
    // window and plays no part with the window.
    std::optional<std::wstring> Problem;
};

// Reads the arguments after the program's name.
TSwitches ReadSwitches(const std::vector<std::wstring>& arguments);

} // namespace cli
