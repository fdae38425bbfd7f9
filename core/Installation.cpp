#include "core/Installation.h"

#include "core/FileInfoList.h"
#include "core/ReadFirstLine.h"
#include "platform/Encoding.h"

namespace core {

std::string ReadUserDataDirectory(const std::string& userDirectoryFile) {
    return ReadFirstLine(platform::WideFromShiftJis(userDirectoryFile));
}

void SwitchOnLearningFile(const std::string& fileInfoPath, std::string_view code) {
    TFileInfoList fileInfo;
    fileInfo.LoadFromFile(fileInfoPath);
    fileInfo.MarkInstalled(code);
    fileInfo.SaveToFile(fileInfoPath);
}

bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code) {
    TFileInfoList fileInfo;
    fileInfo.LoadFromFile(fileInfoPath);
    return fileInfo.IsInstalled(code);
}

} // namespace core
