#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace e2e {

class Stage;

// How long a quiet run may take: longer than the installer waits for a list that another
// program holds.
inline constexpr DWORD QuietWait = 60000;

// What a run of the installer without a window left behind.
struct QuietRun {
    DWORD exitCode = 0;
    // What it wrote to its standard output, UTF-8.
    std::string output;
    // The lines of output without their time stamps; fails on a line without one.
    std::vector<std::string> Texts() const;
};

// Starts the stage's installer with arguments and a pipe as its standard output, reads the
// pipe and waits for the installer to end. Fails as soon as its process has a top-level
// window, shown or hidden, and when it does not end within QuietWait.
QuietRun RunQuietly(Stage& stage, const std::wstring& arguments);

// The lines of a log (UTF-8, CR LF after each) without their time stamps, which must be local
// times such as "2026-12-22 15:31:09.123 +01:00" followed by two spaces.
std::vector<std::string> LogTexts(const std::string& log);

// The installer's file version "a.b.c.d", as Windows reads it from exe.
std::string FileVersionOf(const std::wstring& exe);

} // namespace e2e
