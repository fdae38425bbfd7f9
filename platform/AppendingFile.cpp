#include "platform/AppendingFile.h"

#include <windows.h>

#include "platform/Error.h"
#include "platform/File.h"

namespace platform {

TAppendingFile::TAppendingFile(const std::wstring& path)
    : file_(OpenFileOrFail(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL)) {}

bool TAppendingFile::IsEmpty() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(file_.Get(), &size) && size.QuadPart == 0;
}

void TAppendingFile::Append(std::string_view bytes) const {
    DWORD written = 0;
    if (!WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr)) {
        throw InOutError(GetLastError());
    }
    if (written != bytes.size()) {
        throw InOutError(ERROR_DISK_FULL);
    }
}

} // namespace platform
