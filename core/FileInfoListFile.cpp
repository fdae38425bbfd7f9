#include "core/FileInfoList.h"

#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/File.h"
#include "platform/ReplaceFile.h"

namespace core {

void TFileInfoList::LoadFromFile(const std::string& path) {
    const std::string content = platform::LoadFileContent(platform::WideFromShiftJis(path));
    // Writing back a list read only up to a NUL byte would lose the rest of it.
    if (content.find('\0') != std::string::npos) {
        throw platform::Error("File " + path + " holds a NUL byte", platform::ErrorCause::Refused);
    }
    SetText(content);
}

void TFileInfoList::SaveToFile(const std::string& path) const {
    platform::ReplaceFileContent(platform::WideFromShiftJis(path), Text());
}

} // namespace core
