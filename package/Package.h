#pragma once

#include "package/Plan.h"
#include "package/Text.h"

namespace package {

// Makes the package plan asks for, from the installer beside the command: everything in a new
// folder of its own beside the package folder, moved into place once it is all made and signed.
// Returns what was made, for the user; fails with TRefusal, having left nothing behind.
TText MakePackage(const TPlan& plan);

} // namespace package
