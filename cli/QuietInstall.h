#pragma once

#include "cli/ExitCode.h"
#include "cli/Switches.h"

namespace cli {

// Installs the learning file, or with /check only looks whether it is switched on, without
// any window or box, and says how it went by the exit code and in the log. Takes the same
// steps with the same errors as the window's OK; where the window would ask for Orvandale's
// folder, it takes /dir= or ends with HostNotFound.
ExitCode RunWithoutWindow(const TSwitches& switches);

} // namespace cli
