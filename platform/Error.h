#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure the user is told about. The message is the exact text the error box shows,
// as Shift-JIS bytes, without the full stop that the box may add.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A file that could not be opened or read as a text file, with the system's error number.
class InOutError : public Error {
public:
    explicit InOutError(unsigned long code);
    unsigned long Code() const { return code_; }

private:
    unsigned long code_;
};

// "File not found" for 2 and so on; "I/O error n" for any number without a text of its own.
std::string InOutErrorText(unsigned long code);

} // namespace platform
