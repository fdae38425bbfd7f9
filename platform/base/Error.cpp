#include "platform/base/Error.h"

namespace platform {

namespace {

// Whether the system's error number says that another program holds the file.
bool IsHeldElsewhere(unsigned long code) {
    // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION
    return code == 32 || code == 33;
}

} // namespace

std::string InOutErrorText(unsigned long code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

SystemError::SystemError(const std::string& what, unsigned long code)
    : Error(code != 0 ? what + " (error " + std::to_string(code) + ")" : what) {}

InOutError::InOutError(unsigned long code)
    : InOutError(code, IsHeldElsewhere(code) ? ErrorCause::Busy : ErrorCause::Read) {}

InOutError::InOutError(unsigned long code, ErrorCause cause)
    : Error(InOutErrorText(code), cause, code) {}

} // namespace platform
