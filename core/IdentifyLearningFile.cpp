#include "core/LearningFile.h"

#include "core/InstallerError.h"
#include "core/ReadFirstLine.h"
#include "platform/files/File.h"
#include "platform/text/Encoding.h"

namespace core {

std::wstring MarkerPath(const std::wstring& installerFolder, std::string_view code) {
    return installerFolder + L"\\" + platform::WideFromShiftJis(MarkerFileName(code));
}

std::optional<std::string> IdentifyLearningFile(const std::wstring& installerFolder) {
    for (const std::string_view code : LearningFileCodes) {
        if (platform::FileExists(MarkerPath(installerFolder, code))) {
            return std::string(code);
        }
    }
    return std::nullopt;
}

std::string ReadTitle(const std::wstring& installerFolder, std::string_view code) {
    try {
        return ReadFirstLine(MarkerPath(installerFolder, code));
    } catch (const TInstallerError&) {
        throw;
    } catch (const platform::Error& error) {
        throw TInstallerError(error, TFailure::MarkerUnreadable);
    }
}

} // namespace core
