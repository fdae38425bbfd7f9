#include "platform/files/AppendingFile.h"

#include <cstring>
#include <optional>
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

// Which file an open handle is on: its volume and its number there. The 128-bit number where
// the system gives it (Windows 8 and later): ReFS keeps only that one unique, not the 64-bit
// file index, which it may give two files alike.
struct FileIdentity {
    bool full = false; // the 128-bit number; else the 64-bit index, in its first 8 bytes
    ULONGLONG volume = 0;
    BYTE number[16] = {};
    bool operator==(const FileIdentity& other) const {
        return full == other.full && volume == other.volume &&
               std::memcmp(number, other.number, sizeof number) == 0;
    }
};

// FILE_ID_INFO and its class, FileIdInfo, of Windows 8, which the headers for Windows 7 lack.
struct FileIdInformation {
    ULONGLONG VolumeSerialNumber;
    BYTE FileId[16];
};
constexpr auto FileIdInformationClass = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

std::optional<FileIdentity> IdentityOf(HANDLE file) {
    FileIdentity identity;
    FileIdInformation id{};
    if (GetFileInformationByHandleEx(file, FileIdInformationClass, &id, sizeof id)) {
        identity.full = true;
        identity.volume = id.VolumeSerialNumber;
        std::memcpy(identity.number, &id.FileId, sizeof identity.number);
        return identity;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        return std::nullopt;
    }
    identity.volume = information.dwVolumeSerialNumber;
    const ULONGLONG index =
        (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    std::memcpy(identity.number, &index, sizeof index);
    return identity;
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
    if (!other) {
        return false;
    }
    const std::optional<FileIdentity> identity = IdentityOf(other.Get());
    return identity && identity == IdentityOf(file_.Get());
}

} // namespace platform
