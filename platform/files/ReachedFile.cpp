#include "platform/files/ReachedFile.h"

#include <cstring>
#include <optional>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/base/GrowingBuffer.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// ERROR_UNTRUSTED_MOUNT_POINT, which headers for Windows 7 do not have.
constexpr DWORD UntrustedMountPoint = 448;

// path without the "\\?\" that lets a Windows path be as long as it likes: "\\?\C:\x" is
// "C:\x", "\\?\UNC\server\share" is "\\server\share".
std::wstring WithoutLongPathPrefix(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        return L"\\\\" + path.substr(8);
    }
    if (path.starts_with(L"\\\\?\\")) {
        return path.substr(4);
    }
    return path;
}

// The full form of path with its short names (PROGRA~1) made long, as the system finds them.
std::wstring LongFullPath(const std::wstring& path) {
    const std::wstring full = FullPath(path);
    const std::wstring longPath =
        ReadIntoGrowingBuffer(MAX_PATH, [&](wchar_t* buffer, size_t size) -> size_t {
            return GetLongPathNameW(full.c_str(), buffer, static_cast<DWORD>(size));
        });
    return WithoutLongPathPrefix(longPath.empty() ? full : longPath);
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Asked as FileStandardInfo rather than with GetFileInformationByHandle, which gives the same
// count but asks for the volume's serial number too: under Wine a round trip to its mount
// manager, some 0.3 ms, more than all else that checks a file.
unsigned long NameCount(const FileHandle& file) {
    FILE_STANDARD_INFO information{};
    if (!GetFileInformationByHandleEx(file.Get(), FileStandardInfo, &information,
                                      sizeof information)) {
        throw InOutError(GetLastError());
    }
    return information.NumberOfLinks;
}

[[noreturn]] void Refuse(const std::wstring& path, const std::string& why,
                         unsigned long systemCode = 0) {
    throw Error(ShiftJisFromWide(path) + why, ErrorCause::Redirected, systemCode);
}

// Fails unless the open file or folder lives where path names it. Where path's full form is
// where it lives, that proves it; only a path that differs (short names such as PROGRA~1 in it,
// or a link on the way) has its names made long, which asks the system for each folder on the
// way: some milliseconds under Wine, each time a file is opened.
void ExpectWhereNamed(const FileHandle& file, const std::wstring& path) {
    const std::wstring final = WithoutLongPathPrefix(FinalPath(file));
    if (SameNameIgnoringCase(final, WithoutLongPathPrefix(FullPath(path)))) {
        return;
    }
    if (!SameNameIgnoringCase(final, LongFullPath(path))) {
        Refuse(path, " leads to " + ShiftJisFromWide(final) +
                         " through a link; an elevated installer follows no links");
    }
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

// Opens path's own name to read its attributes, sharing all: a link there itself, not what it
// points to, and a folder too. Opening for attributes alone is never refused for another
// program's sharing (CreateFileW). Empty, with the system's last error set, when nothing can be
// opened there.
FileHandle OpenNameItself(const std::wstring& path, OpenFunction open) {
    return open(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
}

} // namespace

std::wstring FullPath(const std::wstring& path) {
    const std::wstring full = ReadIntoGrowingBuffer(MAX_PATH, [&](wchar_t* buffer, size_t size) {
        return GetFullPathNameW(path.c_str(), static_cast<DWORD>(size), buffer, nullptr);
    });
    return full.empty() ? path : full;
}

std::wstring FinalPath(const FileHandle& file, TPathForm form) {
    const DWORD flags = form == TPathForm::Opened       ? FILE_NAME_OPENED | VOLUME_NAME_DOS
                        : form == TPathForm::VolumeGuid ? FILE_NAME_NORMALIZED | VOLUME_NAME_GUID
                                                        : FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const std::wstring final = ReadIntoGrowingBuffer(MAX_PATH, [&](wchar_t* buffer, size_t size) {
        return GetFinalPathNameByHandleW(file.Get(), buffer, static_cast<DWORD>(size), flags);
    });
    if (final.empty()) {
        throw InOutError(GetLastError());
    }
    return final;
}

std::wstring FolderOfPath(const std::wstring& path) {
    const std::wstring full = FullPath(path);
    const std::wstring folder = full.substr(0, full.find_last_of(L'\\'));
    return folder.ends_with(L':') ? folder + L"\\" : folder;
}

void FailToOpen(const std::wstring& path, unsigned long code) {
    if (code == UntrustedMountPoint) {
        Refuse(path, " leads through a link that a user made; the system refused to follow it",
               code);
    }
    throw InOutError(code);
}

void ExpectNoLinkNamed(const FileHandle& file, const std::wstring& path, unsigned long code,
                       OpenFunction open) {
    const FileHandle name = OpenNameItself(path, open);
    if (!name) {
        FailToOpen(path, GetLastError());
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(name.Get(), FileAttributeTagInfo, &tag, sizeof tag)) {
        throw InOutError(GetLastError());
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || !IsSameFile(name, file)) {
        throw Error("Cannot tell where " + ShiftJisFromWide(path) + " leads",
                    ErrorCause::Redirected, code);
    }
}

bool IsSameFile(const FileHandle& a, const FileHandle& b) {
    const std::optional<FileIdentity> first = IdentityOf(a.Get());
    return first && first == IdentityOf(b.Get());
}

bool IsNamedBy(const FileHandle& file, const std::wstring& path, OpenFunction open) {
    const FileHandle name = OpenNameItself(path, open);
    return name && IsSameFile(name, file);
}

FileHandle OpenFolderAsNamed(const std::wstring& folder) {
    FileHandle handle =
        OpenFileHandle(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!handle) {
        FailToOpen(folder, GetLastError());
    }
    ExpectWhereNamed(handle, folder);
    return handle;
}

void ExpectReachedAsNamed(const FileHandle& file, const std::wstring& path, TLinkRule rule) {
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        Refuse(path, " is not a file on a disk", ERROR_BAD_FILE_TYPE);
    }
    if (rule == TLinkRule::Follow) {
        return;
    }
    ExpectWhereNamed(file, path);
    const unsigned long names = NameCount(file);
    if (names != 1) {
        Refuse(path, " has " + std::to_string(names) +
                         " names (hard links); an elevated installer opens no file with other "
                         "names");
    }
}

} // namespace platform
