#include "core/Installation.h"

#include <optional>

#include "core/FileInfoList.h"
#include "core/InstallerError.h"
#include "core/ReadFirstLine.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/LinkRule.h"
#include "platform/files/NamedMutex.h"
#include "platform/files/ReplaceFile.h"
#include "platform/text/Encoding.h"

namespace core {

namespace {

bool IsMissing(const platform::InOutError& error) {
    // ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND
    return error.Code() == 2 || error.Code() == 3;
}

// Reports a list that exists but cannot be had for writing as reading and then writing it
// would: a refusal of what it holds first, then "Cannot create file %s".
[[noreturn]] void ReportUnwritable(const std::string& fileInfoPath, std::string_view code,
                                   const platform::InOutError& error) {
    TFileInfoList fileInfo;
    fileInfo.LoadFromFile(fileInfoPath, platform::LinkRuleForUsersFiles());
    fileInfo.MarkInstalled(code);
    throw platform::CannotCreateFile(fileInfoPath, error);
}

// This installer's turn at the list, taken for as long as it lives; watch hears how it went.
class ListTurn {
public:
    explicit ListTurn(const TTurnWatch& watch)
        : turn_(ListTurnName.data(), ListWait, watch.Waiting) {
        if (turn_.OpenError() != 0) {
            if (watch.Unavailable) {
                watch.Unavailable(turn_.OpenError());
            }
        } else if (!turn_.Held() && watch.NotHad) {
            watch.NotHad();
        }
    }

private:
    platform::NamedMutex turn_;
};

// Runs step, whose failures are the files': each goes on as a TInstallerError that says what it
// means for the user, with its text, cause and system error number as they were.
template <class Step> auto SayingWhatFailureMeans(Step step) {
    try {
        return step();
    } catch (const TInstallerError&) {
        throw;
    } catch (const platform::Error& error) {
        throw TInstallerError(error);
    }
}

void SwitchOn(const std::string& fileInfoPath, std::string_view code, const TTurnWatch& watch,
              const platform::TSaveCalls& calls) {
    const ListTurn turn(watch);
    std::optional<platform::HeldFile> file;
    try {
        file.emplace(platform::WideFromShiftJis(fileInfoPath), ListWait,
                     platform::LinkRuleForUsersFiles(), calls);
    } catch (const platform::InOutError& error) {
        if (IsMissing(error)) {
            throw platform::CannotOpenFile(fileInfoPath, error);
        }
        ReportUnwritable(fileInfoPath, code, error);
    }
    TFileInfoList fileInfo;
    fileInfo.SetText(file->ReadAll(), fileInfoPath);
    fileInfo.MarkInstalled(code);
    file->Replace([&fileInfo](const platform::ContentSink& sink) { fileInfo.WriteText(sink); });
}

} // namespace

std::string ReadUserDataDirectory(const std::string& userDirectoryFile) {
    return SayingWhatFailureMeans([&] {
        std::string userDataDirectory;
        platform::RetryWhileHeldElsewhere(ListWait, [&] {
            // UserDirectory.txt is Orvandale's own file, which it writes in Shift-JIS: one
            // saved as UTF-16 is refused, with what to do about it.
            userDataDirectory = ReadFirstLine(platform::WideFromShiftJis(userDirectoryFile),
                                              platform::LinkRuleForUsersFiles(), TUtf16::Refuse);
        });
        return userDataDirectory;
    });
}

void SwitchOnLearningFile(const std::string& fileInfoPath, std::string_view code,
                          const TTurnWatch& watch, const platform::TSaveCalls& calls) {
    SayingWhatFailureMeans([&] { SwitchOn(fileInfoPath, code, watch, calls); });
}

bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code,
                              const TTurnWatch& watch) {
    return SayingWhatFailureMeans([&] {
        // Read in this program's turn, so that no installer is in the middle of writing it.
        const ListTurn turn(watch);
        TFileInfoList fileInfo;
        fileInfo.LoadFromFile(fileInfoPath, platform::LinkRuleForUsersFiles());
        return fileInfo.IsInstalled(code);
    });
}

} // namespace core
