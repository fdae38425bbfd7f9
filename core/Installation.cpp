#include "core/Installation.h"

#include <optional>

#include "core/FileInfoList.h"
#include "core/ReadFirstLine.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/NamedMutex.h"
#include "platform/ReplaceFile.h"

namespace core {

namespace {

// Installers take turns at Orvandale's list: each holds this from reading the list to
// writing it back, so that none writes back a list another has changed since it was read.
constexpr wchar_t ListTurnName[] = L"Local\\Orvandale_FileInstaller.FileInfo";

// How long, in milliseconds, an installer waits for its turn, and for a list or a
// UserDirectory.txt that another program holds open, before it reports the file as busy.
constexpr unsigned long ListWait = 5000;

bool IsMissing(const platform::InOutError& error) {
    // ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND
    return error.Code() == 2 || error.Code() == 3;
}

// Reports a list that exists but cannot be had for writing as reading and then writing it
// would: a refusal of what it holds first, then "Cannot create file %s".
[[noreturn]] void ReportUnwritable(const std::string& fileInfoPath, std::string_view code,
                                   const platform::InOutError& error) {
    TFileInfoList fileInfo;
    fileInfo.LoadFromFile(fileInfoPath);
    fileInfo.MarkInstalled(code);
    throw platform::CannotCreateFile(fileInfoPath, error);
}

} // namespace

std::string ReadUserDataDirectory(const std::string& userDirectoryFile) {
    std::string userDataDirectory;
    platform::RetryWhileHeldElsewhere(ListWait, [&] {
        userDataDirectory = ReadFirstLine(platform::WideFromShiftJis(userDirectoryFile));
    });
    return userDataDirectory;
}

void SwitchOnLearningFile(const std::string& fileInfoPath, std::string_view code) {
    const platform::NamedMutex turn(ListTurnName, ListWait);
    std::optional<platform::HeldFile> file;
    try {
        file.emplace(platform::WideFromShiftJis(fileInfoPath), ListWait);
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

bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code) {
    // Read in this program's turn, so that no installer is in the middle of writing the list.
    const platform::NamedMutex turn(ListTurnName, ListWait);
    TFileInfoList fileInfo;
    fileInfo.LoadFromFile(fileInfoPath);
    return fileInfo.IsInstalled(code);
}

} // namespace core
