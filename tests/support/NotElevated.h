#pragma once

#include "platform/base/FileHandle.h"

namespace support {

// A token to start a program with as the same user without an administrator's full rights, as
// a learner's double-click starts it: the elevated token's linked one, made a primary token.
// Under Wine, whose own token is elevated, a program started with it finds itself not
// elevated. Fails with Failure.
platform::KernelHandle NotElevatedToken();

} // namespace support
