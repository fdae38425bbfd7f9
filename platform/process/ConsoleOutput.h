#pragma once

#include <string_view>

#include "platform/base/FileHandle.h"

namespace platform {

// The two standard streams a program writes to.
enum class TStandardStream { Output, Error };

// How lines go to a pipe or a file. UTF-8, for a log or a program that reads it as such; or,
// for a console program whose output cmd.exe and PowerShell take in (a redirect with >, a
// pipe, a variable), in the output code page of the console it runs in, which is how they read
// it (type, more, PowerShell's [Console]::OutputEncoding), and UTF-8 when it runs in none.
enum class TRedirectedText { Utf8, ConsoleCodePage };

// Where a program can write lines for whoever started it: the standard output (or error) it was
// given (a console, a pipe or a file), else the console of the program that started it, for a
// program of the Windows subsystem. Nothing when there is neither.
class TConsoleOutput {
public:
    explicit TConsoleOutput(TStandardStream stream = TStandardStream::Output,
                            TRedirectedText redirected = TRedirectedText::Utf8);

    // Writes text and a line break: UTF-16 to a console, as redirected says to a pipe or a
    // file. Output that nobody takes is dropped.
    void WriteLine(std::wstring_view text) const;

private:
    void* output_ = nullptr; // inherited, so not closed here, or console_
    FileHandle console_;
    bool isConsole_ = false;
    TRedirectedText redirected_;
};

} // namespace platform
