#include "platform/files/AppendingFile.h"

#include <windows.h>

#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/ReachedFile.h"

namespace platform {

namespace {

FileHandle OpenForAppending(const std::wstring& path, TLinkRule rule) {
    // Held while the file is made in it, so that it cannot be put elsewhere meanwhile.
    FileHandle folder;
    if (rule == TLinkRule::Refuse) {
        try {
            folder = OpenFolderAsNamed(FolderOfPath(path));
        } catch (const InOutError& error) {
            // A missing folder is a path not found, as the file's own opening would say.
            throw InOutError(error.Code() == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND
                                                                  : error.Code());
        }
    }
    return OpenFileOrFail(path, FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, rule);
}

} // namespace

TAppendingFile::TAppendingFile(const std::wstring& path, TLinkRule rule)
    : file_(OpenForAppending(path, rule)) {}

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

bool TAppendingFile::IsFile(const std::wstring& path) const {
    const FileHandle other =
        OpenFileHandle(path, FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    return other && IsSameFile(other, file_);
}

} // namespace platform
