#include "cli/ExitCode.h"

namespace cli {

ExitCode ExitCodeFor(platform::ErrorCause cause) {
    switch (cause) {
    case platform::ErrorCause::Read:
        return ExitCode::CannotRead;
    case platform::ErrorCause::Write:
        return ExitCode::CannotWrite;
    case platform::ErrorCause::Refused:
        return ExitCode::ListRefused;
    case platform::ErrorCause::Busy:
        return ExitCode::Busy;
    case platform::ErrorCause::Redirected:
        return ExitCode::Redirected;
    case platform::ErrorCause::Other:
        break;
    }
    return ExitCode::Unexpected;
}

std::wstring_view ExitCodeMeaning(ExitCode code) {
    switch (code) {
    case ExitCode::Installed:
        return L"installed";
    case ExitCode::Unexpected:
        return L"unexpected failure";
    case ExitCode::NoMarker:
        return L"no marker beside the program";
    case ExitCode::HostNotFound:
        return L"Orvandale not found";
    case ExitCode::CannotRead:
        return L"the list or UserDirectory.txt cannot be read";
    case ExitCode::CannotWrite:
        return L"the list cannot be written, it is unchanged";
    case ExitCode::ListRefused:
        return L"the list refused";
    case ExitCode::BadArguments:
        return L"bad arguments";
    case ExitCode::LogNotWritten:
        return L"the log could not be written";
    case ExitCode::NotSwitchedOn:
        return L"not switched on";
    case ExitCode::Redirected:
        return L"a file refused for where its path leads";
    case ExitCode::Busy:
        return L"busy, another program holds the list or UserDirectory.txt";
    }
    return L"unexpected failure";
}

} // namespace cli
