#pragma once

#include <exception>
#include <string>

namespace platform {

// What a failure was about, for a caller that reports causes by number rather than by text.
enum class ErrorCause {
    Other,      // anything below
    Read,       // a file could not be opened or read
    Write,      // a file could not be written; it is as it was
    Refused,    // a file's content is not what the program can change safely
    Busy,       // another program holds the file; trying again later may succeed
    Redirected, // a file is not where its path names it (a link), has other names, or is no
                // file on a disk
};

// A failure the user is told about. The message is the exact text the error box shows,
// as Shift-JIS bytes, without the full stop that the box may add. It keeps the text itself rather
// than derive from std::runtime_error, which keeps it in the C++ library's old string type and
// brings that whole type into the program.
class Error : public std::exception {
public:
    // systemCode: the system's error number behind the failure, 0 when there is none.
    explicit Error(std::string message, ErrorCause cause = ErrorCause::Other,
                   unsigned long systemCode = 0)
        : message_(std::move(message)), cause_(cause), systemCode_(systemCode) {}
    const char* what() const noexcept override { return message_.c_str(); }
    ErrorCause Cause() const { return cause_; }
    unsigned long SystemCode() const { return systemCode_; }

private:
    std::string message_;
    ErrorCause cause_;
    unsigned long systemCode_;
};

// A file that could not be opened or read as a text file, with the system's error number.
// Its cause is Busy when another program holds the file, Read otherwise.
class InOutError : public Error {
public:
    explicit InOutError(unsigned long code);
    // The same with the cause the caller knows better, such as Busy for a refusal that is
    // another program's doing.
    InOutError(unsigned long code, ErrorCause cause);
    unsigned long Code() const { return SystemCode(); }
};

// A failure of the system that the program does not expect, such as a window it cannot make.
// The text ends with the system's error number, the one thing a user can report:
// "Cannot create window (error 1400)"; with no number (0), it is what alone.
class SystemError : public Error {
public:
    SystemError(const std::string& what, unsigned long code);
};

// "File not found" for 2 and so on; "I/O error n" for any number without a text of its own.
std::string InOutErrorText(unsigned long code);

} // namespace platform
