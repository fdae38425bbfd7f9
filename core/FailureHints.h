#pragma once

#include <exception>
#include <string_view>

#include "core/InstallerError.h"

namespace core {

// The hints the window shows below the text of a failure: in the learner's words, what
// happened and the one thing to do next; Shift-JIS, one sentence a line. All of them are in
// FailureHints.cpp, to be read and corrected together.

std::string_view FailureHint(TFailure failure);

// The hint for whatever error reached the window: its TFailure's for a TInstallerError,
// TooLarge's when memory ran out, Other's for anything else.
std::string_view FailureHintFor(const std::exception& error);

// The hint below "ファイル構成に問題があります", the box that says no marker is beside the program.
std::string_view NoMarkerHint();

} // namespace core
