#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/AppendingFile.h"
#include "platform/process/ConsoleOutput.h"
#include "platform/process/UnhandledFault.h"

namespace cli {

// The lines of a run without a window, one a step, each after its local time stamp: added in
// UTF-8 to the log file named by /log=, and written to the console the program was started
// from. A log that cannot be written stops nothing; Failure says why it could not.
//
// The log file is never a file the run reads: the lines wait in memory until Flush, and a log
// file that turns out to be UserDirectory.txt or the list is given up before anything is
// written to it. An elevated run opens the log file only where its path names it directly
// (platform::LinkRuleForUsersFiles).
//
// While it lives, a structured exception that nothing handled (platform::EndOnUnhandledFault)
// ends the log with its code and address before the process ends.
class TRunLog {
public:
    explicit TRunLog(const std::optional<std::wstring>& logFile);

    // Writes the line to the console at once, and to the log file at Flush, or at once after
    // it.
    void Line(std::wstring_view text);

    // Before the run reads the file at path: gives the log file up when it is that file.
    void Reads(const std::wstring& path);

    // After the last Reads: the log file is known to be no file the run reads, and a fault's
    // line may go to it before Flush.
    void ReadsChecked() { readsChecked_ = true; }

    // Adds the lines so far to the log file, in one piece.
    void Flush();

    // The last line, for a fault that ends the process: to the console, and to the log file
    // with the lines before it, unless the log file may still be one the run reads (before
    // ReadsChecked), which only the run's own end would know.
    void FaultLine(std::wstring_view text);

    // What went wrong with the log file first, if anything did.
    const std::optional<std::wstring>& Failure() const { return failure_; }

private:
    void Fail(const std::exception& error);
    void Fail(const std::wstring& why);
    void Append(const std::string& bytes);

    platform::TConsoleOutput console_;
    std::wstring path_;
    std::optional<platform::TAppendingFile> file_;
    std::string waiting_; // UTF-8, until Flush
    bool flushed_ = false;
    bool readsChecked_ = false;
    std::optional<std::wstring> failure_;
    platform::TFaultWords faultWords_;
};

} // namespace cli
