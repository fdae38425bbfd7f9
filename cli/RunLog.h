#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/AppendingFile.h"
#include "platform/ConsoleOutput.h"

namespace cli {

// The lines of a run without a window, one a step, each after its local time stamp: added in
// UTF-8 to the log file named by /log=, and written to the console the program was started
// from. A log that cannot be written stops nothing; Failure says why it could not.
class TRunLog {
public:
    explicit TRunLog(const std::optional<std::wstring>& logFile);

    void Line(std::wstring_view text);

    // What went wrong with the log file first, if anything did.
    const std::optional<std::wstring>& Failure() const { return failure_; }

private:
    void Fail(const std::exception& error);

    platform::TConsoleOutput console_;
    std::wstring path_;
    std::optional<platform::TAppendingFile> file_;
    std::optional<std::wstring> failure_;
};

} // namespace cli
