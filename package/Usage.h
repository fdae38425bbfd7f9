#pragma once

#include "package/Text.h"

namespace package {

// What --help and /? print: how to call the command and what each option does.
const TText& Usage();

} // namespace package
