#pragma once

#include <string_view>

#include "platform/base/FileHandle.h"

namespace platform {

// The two standard streams a program writes to.
enum class TStandardStream { Output, Error };

// Where a program can write lines for whoever started it: the standard output (or error) it was
// given (a console, a pipe or a file), else the console of the program that started it, for a
// program of the Windows subsystem. Nothing when there is neither.
class TConsoleOutput {
public:
    explicit TConsoleOutput(TStandardStream stream = TStandardStream::Output);

    // Writes text and a line break: UTF-16 to a console, UTF-8 to a pipe or a file. Output
    // that nobody takes is dropped.
    void WriteLine(std::wstring_view text) const;

private:
    void* output_ = nullptr; // inherited, so not closed here, or console_
    FileHandle console_;
    bool isConsole_ = false;
};

} // namespace platform
