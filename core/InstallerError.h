#pragma once

#include <string>

#include "platform/base/Error.h"

namespace core {

// What went wrong with an installation, in the terms of its user: each has a hint of its own
// beside the error's text in the window.
enum class TFailure {
    Other,            // anything below
    FileBusy,         // another program (Orvandale) holds the list or UserDirectory.txt
    DataMissing,      // the list, its folder or UserDirectory.txt is not there
    NoRights,         // the account may not read or write the list or UserDirectory.txt
    DiskFull,         // the list's new content does not fit on the disk
    NoEntry,          // the list has no entry for the learning file
    DamagedList,      // the list holds a NUL byte, or its entry lacks "Version" or "OnOff"
    TooLarge,         // the list does not fit in the program's memory
    MarkerUnreadable, // the marker is there but cannot be read
    Redirected,       // an elevated run found a link on the way to the file
    UnreadableText,   // the marker or UserDirectory.txt is saved as UTF-16 where that is refused,
                      // or holds a character that Shift-JIS cannot write
};

// A failure of the installer's own steps: the error's text, cause and system error number as
// they were, and what it means for the user.
class TInstallerError : public platform::Error {
public:
    TInstallerError(std::string message, platform::ErrorCause cause, TFailure failure)
        : platform::Error(std::move(message), cause), failure_(failure) {}
    // The error as it is, with what it means when it was about the list or UserDirectory.txt.
    explicit TInstallerError(const platform::Error& error);
    TInstallerError(const platform::Error& error, TFailure failure)
        : platform::Error(error), failure_(failure) {}

    TFailure Failure() const { return failure_; }

private:
    TFailure failure_;
};

// What a failure to read or write the list or UserDirectory.txt means, from its cause and the
// system's error number.
TFailure FileFailureOf(const platform::Error& error);

} // namespace core
