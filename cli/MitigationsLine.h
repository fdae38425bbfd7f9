#pragma once

#include <string>

#include "platform/process/ProcessMitigations.h"

namespace cli {

// The log's line on the mitigation policies an elevated run asked for: those set, then those
// this Windows refused (older ones lack some), as in
// "Process mitigations: image load, extension points, strict handle checks; refused by this
// Windows: redirection trust".
std::wstring MitigationsLine(const platform::TProcessMitigations& set);

} // namespace cli
