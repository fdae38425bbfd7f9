#include "core/FileInfoList.h"

#include "platform/Encoding.h"
#include "platform/File.h"
#include "platform/ReplaceFile.h"

namespace core {

void TFileInfoList::LoadFromFile(const std::string& path) {
    SetText(platform::LoadFileContent(platform::WideFromShiftJis(path)), path);
}

void TFileInfoList::SaveToFile(const std::string& path) const {
    platform::ReplaceFileContent(platform::WideFromShiftJis(path),
                                 [this](const platform::ContentSink& sink) { WriteText(sink); });
}

} // namespace core
