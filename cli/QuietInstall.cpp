#include "cli/QuietInstall.h"

#include <string>
#include <windows.h>

#include "cli/MitigationsLine.h"
#include "cli/RunLog.h"
#include "core/HostPaths.h"
#include "core/Installation.h"
#include "core/InstallerMessages.h"
#include "core/LearningFile.h"
#include "platform/base/Error.h"
#include "platform/base/ExceptionText.h"
#include "platform/files/File.h"
#include "platform/process/Elevation.h"
#include "platform/process/ExecutableFolder.h"
#include "platform/process/ProcessMitigations.h"
#include "platform/process/Resource.h"
#include "platform/text/DecimalText.h"
#include "platform/text/Encoding.h"

namespace cli {

namespace {

// A reason of the run's own to stop, with the text the log gives it.
class RunFailure : public std::exception {
public:
    RunFailure(ExitCode code, std::wstring text) : code_(code), text_(std::move(text)) {}
    ExitCode Code() const { return code_; }
    const std::wstring& Text() const { return text_; }
    const char* what() const noexcept override { return "run failure"; }

private:
    ExitCode code_;
    std::wstring text_;
};

std::wstring Wide(std::string_view shiftJis) {
    return platform::WideFromShiftJis(shiftJis);
}

void LogStart(const TSwitches& switches, const std::optional<std::wstring>& mitigations,
              TRunLog& log) {
    log.Line(L"Orvandale_FileInstaller " + Wide(platform::ProgramVersion()) + L", command line: " +
             GetCommandLineW());
    if (mitigations) {
        log.Line(*mitigations);
    }
    if (switches.Problem) {
        throw RunFailure(ExitCode::BadArguments, *switches.Problem);
    }
}

std::string LearningFileCode(TRunLog& log) {
    const std::wstring packageFolder = platform::ExecutableFolder();
    log.Line(L"Package folder: " + packageFolder);
    const std::optional<std::string> code = core::IdentifyLearningFile(packageFolder);
    if (!code) {
        throw RunFailure(ExitCode::NoMarker, Wide(core::NoMarkerMessage()));
    }
    log.Line(L"Learning file: " + Wide(*code));
    return *code;
}

// The UserDirectory.txt in the folder /dir= names, or else the usual one.
std::string UserDirectoryFile(const TSwitches& switches) {
    if (!switches.HostFolder) {
        return std::string(core::DefaultUserDirectoryFile);
    }
    const std::optional<std::string> folder =
        platform::ShiftJisFromWideExactly(*switches.HostFolder);
    if (!folder) {
        throw RunFailure(ExitCode::BadArguments,
                         L"The folder " + *switches.HostFolder +
                             L" cannot be written in Shift-JIS, which Orvandale's files use");
    }
    return core::UserDirectoryFileIn(*folder);
}

std::string ListPath(const TSwitches& switches, TRunLog& log) {
    const std::string userDirectoryFile = UserDirectoryFile(switches);
    log.Line(L"UserDirectory.txt: " + Wide(userDirectoryFile));
    if (!platform::FileExists(Wide(userDirectoryFile))) {
        throw RunFailure(ExitCode::HostNotFound, Wide(core::HostFolderMessage()));
    }
    log.Reads(Wide(userDirectoryFile));
    const std::string listPath = core::FileInfoPath(core::ReadUserDataDirectory(userDirectoryFile));
    log.Line(L"List: " + Wide(listPath));
    log.Reads(Wide(listPath));
    log.ReadsChecked();
    return listPath;
}

// What the log says of the installers' turn at the list.
core::TTurnWatch TurnWatch(TRunLog& log) {
    core::TTurnWatch watch;
    watch.Waiting = [&log] {
        log.Line(L"Waiting for the installers' turn at the list, which another program has");
    };
    watch.NotHad = [&log] {
        log.Line(L"Warning: another program kept the installers' turn at the list for " +
                 platform::WideDecimal(core::ListWait / 1000) + L" seconds; going on without it");
    };
    watch.Unavailable = [&log](unsigned long error) {
        log.Line(L"Warning: the installers' turn at the list, " + std::wstring(core::ListTurnName) +
                 L", cannot be opened (error " + platform::WideDecimal(error) +
                 L"); going on without it, the list held alone while it is saved");
    };
    return watch;
}

ExitCode Steps(const TSwitches& switches, const std::optional<std::wstring>& mitigations,
               TRunLog& log) {
    LogStart(switches, mitigations, log);
    const std::string code = LearningFileCode(log);
    const std::string listPath = ListPath(switches, log);
    const core::TTurnWatch watch = TurnWatch(log);
    if (switches.Mode == TRunMode::Check) {
        const bool switchedOn = core::IsLearningFileSwitchedOn(listPath, code, watch);
        log.Line(switchedOn ? L"Result: switched on" : L"Result: not switched on");
        return switchedOn ? ExitCode::Installed : ExitCode::NotSwitchedOn;
    }
    core::SwitchOnLearningFile(listPath, code, watch);
    log.Line(L"Result: installed");
    return ExitCode::Installed;
}

ExitCode Failed(TRunLog& log, ExitCode code, const std::wstring& text) {
    log.Line(L"Error: " + text);
    return code;
}

// Every failure becomes a line and an exit code; nothing reaches a box.
ExitCode LoggedSteps(const TSwitches& switches, const std::optional<std::wstring>& mitigations,
                     TRunLog& log) {
    try {
        return Steps(switches, mitigations, log);
    } catch (const RunFailure& failure) {
        return Failed(log, failure.Code(), failure.Text());
    } catch (const platform::Error& error) {
        return Failed(log, ExitCodeFor(error.Cause()), Wide(platform::ExceptionText(error.what())));
    } catch (const std::exception& error) {
        return Failed(log, ExitCode::Unexpected, Wide(platform::ExceptionText(error.what())));
    } catch (...) {
        return Failed(log, ExitCode::Unexpected, L"Unexpected failure");
    }
}

} // namespace

ExitCode RunWithoutWindow(const TSwitches& switches) {
    // Nobody is there to answer a box: the system shows none for a missing disk, a file it
    // cannot open or a crash.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Before any file is opened: an elevated run trusts no redirection and no DLL that a
    // standard user could have made.
    const bool elevated = platform::IsElevated();
    platform::TProcessMitigations set;
    if (elevated) {
        set = platform::SetProcessMitigations();
    }
    // The standard output looked at and the log opened before strict handle checks, under
    // which a launcher's value that is no open handle would end the run at the first look.
    TRunLog log(switches.LogFile);
    if (elevated) {
        set.StrictHandleChecks = platform::SetStrictHandleChecks();
    }
    const std::optional<std::wstring> mitigations =
        elevated ? std::optional(MitigationsLine(set)) : std::nullopt;
    ExitCode code = LoggedSteps(switches, mitigations, log);
    log.Flush();
    if (log.Failure()) {
        log.Line(L"Error: " + *log.Failure());
        if (code == ExitCode::Installed) {
            code = ExitCode::LogNotWritten;
        }
    }
    log.Line(L"Exit code " + platform::WideDecimal(static_cast<unsigned>(code)) + L": " +
             std::wstring(ExitCodeMeaning(code)));
    return code;
}

} // namespace cli
