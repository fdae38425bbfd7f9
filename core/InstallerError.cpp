#include "core/InstallerError.h"

namespace core {

namespace {

// The system's error numbers that tell a failure apart.
constexpr unsigned long FileNotFound = 2;    // ERROR_FILE_NOT_FOUND
constexpr unsigned long PathNotFound = 3;    // ERROR_PATH_NOT_FOUND
constexpr unsigned long AccessDenied = 5;    // ERROR_ACCESS_DENIED
constexpr unsigned long NotEnoughMemory = 8; // ERROR_NOT_ENOUGH_MEMORY
constexpr unsigned long OutOfMemory = 14;    // ERROR_OUTOFMEMORY
constexpr unsigned long HandleDiskFull = 39; // ERROR_HANDLE_DISK_FULL
constexpr unsigned long DiskFull = 112;      // ERROR_DISK_FULL
constexpr unsigned long InvalidName = 123;   // ERROR_INVALID_NAME
constexpr unsigned long UntrustedLink = 448; // ERROR_UNTRUSTED_MOUNT_POINT

} // namespace

TInstallerError::TInstallerError(const platform::Error& error)
    : platform::Error(error), failure_(FileFailureOf(error)) {}

TFailure FileFailureOf(const platform::Error& error) {
    switch (error.Cause()) {
    case platform::ErrorCause::Busy:
        return TFailure::FileBusy;
    case platform::ErrorCause::Redirected:
        // A link that an elevated run refuses, or that the system refused to follow for it; a
        // pipe or a device in a file's place, and a link whose end the system cannot tell, say
        // why with an error number of their own.
        return error.SystemCode() == 0 || error.SystemCode() == UntrustedLink ? TFailure::Redirected
                                                                              : TFailure::Other;
    default:
        break;
    }
    switch (error.SystemCode()) {
    case FileNotFound:
    case PathNotFound:
    case InvalidName:
        return TFailure::DataMissing;
    case AccessDenied:
        return TFailure::NoRights;
    case NotEnoughMemory:
    case OutOfMemory:
        return TFailure::TooLarge;
    case HandleDiskFull:
    case DiskFull:
        return TFailure::DiskFull;
    default:
        return TFailure::Other;
    }
}

} // namespace core
