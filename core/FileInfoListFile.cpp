#include "core/FileInfoList.h"

#include "platform/files/File.h"
#include "platform/files/ReplaceFile.h"
#include "platform/text/Encoding.h"

namespace core {

void TFileInfoList::LoadFromFile(const std::string& path, platform::TLinkRule rule) {
    SetText(platform::LoadFileContent(platform::WideFromShiftJis(path), rule), path);
}

void TFileInfoList::SaveToFile(const std::string& path) const {
    platform::ReplaceFileContent(platform::WideFromShiftJis(path),
                                 [this](const platform::ContentSink& sink) { WriteText(sink); });
}

} // namespace core
