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

// Installers take turns at Orvandale's list: each holds this from reading the list to
// writing it back, so that none writes back a list another has changed since it was read.
constexpr wchar_t ListTurnName[] = L"Local\\Orvandale_FileInstaller.FileInfo";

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

// This installer's turn at the list, taken for as long as it lives; whenNoTurn is called when
// another program keeps it too long.
class ListTurn {
public:
    explicit ListTurn(const std::function<void()>& whenNoTurn) : turn_(ListTurnName, ListWait) {
        if (!turn_.Held() && whenNoTurn) {
            whenNoTurn();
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

void SwitchOn(const std::string& fileInfoPath, std::string_view code,
              const std::function<void()>& whenNoTurn) {
    const ListTurn turn(whenNoTurn);
    std::optional<platform::HeldFile> file;
    try {
        file.emplace(platform::WideFromShiftJis(fileInfoPath), ListWait,
                     platform::LinkRuleForUsersFiles());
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
                          const std::function<void()>& whenNoTurn) {
    SayingWhatFailureMeans([&] { SwitchOn(fileInfoPath, code, whenNoTurn); });
}

bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code,
                              const std::function<void()>& whenNoTurn) {
    return SayingWhatFailureMeans([&] {
        // Read in this program's turn, so that no installer is in the middle of writing it.
        const ListTurn turn(whenNoTurn);
        TFileInfoList fileInfo;
        fileInfo.LoadFromFile(fileInfoPath, platform::LinkRuleForUsersFiles());
        return fileInfo.IsInstalled(code);
    });
}

} // namespace core
