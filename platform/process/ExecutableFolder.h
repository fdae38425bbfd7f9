#pragma once

#include <string>

namespace platform {

// The folder that holds the running executable, exactly as Windows names it, without its
// final backslash ("C:" for a drive's root): a backslash and a file name follow it.
std::wstring ExecutableFolder();

// The running executable's full path, exactly as Windows names it.
std::wstring ExecutablePath();

} // namespace platform
