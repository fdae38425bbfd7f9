#pragma once

#include <string_view>

#include "platform/base/FileHandle.h"

namespace platform {

// Where a program of the Windows subsystem can write lines for whoever started it: the
// standard output it was given (a pipe or a file), else the console of the program that
// started it. Nothing when there is neither.
class TConsoleOutput {
public:
    TConsoleOutput();

    // Writes text and a line break: UTF-16 to a console, UTF-8 to a pipe or a file. Output
    // that nobody takes is dropped.
    void WriteLine(std::wstring_view text) const;

private:
    void* output_ = nullptr; // inherited, so not closed here, or console_
    FileHandle console_;
    bool isConsole_ = false;
};

} // namespace platform
