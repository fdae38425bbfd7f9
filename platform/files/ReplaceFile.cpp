#include "platform/files/ReplaceFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/ReachedFile.h"
#include "platform/process/SystemRandom.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// The attributes that the new content's file takes over from the file it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Where the open file really lives, links followed: "\\?\C:\...", "\\?\UNC\server\...",
// "\\?\Volume{...}\...". The system cannot always tell (on RAM and image drives, on volumes
// without a letter, over SMB below a folder the user may not list), and may tell in one form
// and not another, so each is asked for in turn. Where none is told, the full form of path,
// once path's own name is no link: renaming onto a link would make it a plain file and leave
// the file it points to, which its readers read, as it was.
std::wstring WhereItLives(const FileHandle& file, const std::wstring& path,
                          const TSaveCalls& calls) {
    unsigned long unknown = 0;
    for (const TPathForm form : {TPathForm::Normalized, TPathForm::Opened, TPathForm::VolumeGuid}) {
        try {
            return calls.finalPath(file, form);
        } catch (const InOutError& error) {
            unknown = error.Code();
        }
    }
    ExpectNoLinkNamed(file, path, unknown, calls.open);
    return FullPath(path);
}

// The system's own name for a full Windows path, as a rename by handle takes it.
std::wstring SystemPath(const std::wstring& path) {
    if (path.starts_with(L"\\\\?\\")) {
        return L"\\??\\" + path.substr(4);
    }
    if (path.starts_with(L"\\\\")) {
        return L"\\??\\UNC\\" + path.substr(2);
    }
    return L"\\??\\" + path;
}

// Asked as FileBasicInfo, not with GetFileInformationByHandle, which asks for the volume's
// serial number too (under Wine a round trip to its mount manager).
DWORD AttributesOf(const FileHandle& file) {
    FILE_BASIC_INFO information{};
    if (!GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &information,
                                      sizeof information)) {
        throw InOutError(GetLastError());
    }
    return information.FileAttributes;
}

// The first member of FILE_RENAME_INFO is the flags of FileRenameInfoEx (Windows 10 1709 and
// later; named in headers for it only): as ReplaceIfExists, 1 is TRUE.
constexpr DWORD ReplaceIfExistsFlag = 0x1; // FILE_RENAME_FLAG_REPLACE_IF_EXISTS
constexpr DWORD PosixSemanticsFlag = 0x2;  // FILE_RENAME_FLAG_POSIX_SEMANTICS
constexpr auto RenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22); // FileRenameInfoEx
static_assert(offsetof(FILE_RENAME_INFO, RootDirectory) >= sizeof(DWORD));

// Whether the POSIX form of rename failed with error where the plain form may succeed: the
// system's refusal of the form itself (a Windows before it, or a file system without it: FAT,
// exFAT, SMB shares, Wine), or ERROR_ACCESS_DENIED. With POSIX semantics a handle that shares
// deletion, as a scanner's or an indexer's does, stands in no replacing rename's way; access
// denied comes from what those semantics do not cover (the file mapped as a program's image, a
// redirector or a filter that ignores the flag), and waiting would not end it.
bool IsPosixFormRefused(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_LEVEL ||
           error == ERROR_ACCESS_DENIED;
}

// Whether a rename's error is another program's handle on the file it replaces: a replacing
// rename fails with ERROR_ACCESS_DENIED while the target is open, and with a sharing or lock
// violation while it is open without delete sharing.
bool IsRenameHeldElsewhere(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ||
           error == ERROR_LOCK_VIOLATION;
}

// Marks the open file to be removed when its last handle closes, or takes the mark away.
bool MarkForRemoval(const FileHandle& file, bool remove) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = remove ? TRUE : FALSE;
    return SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// The name of a copy of target's new content: target's name, a dot, sixteen hexadecimal digits
// that nobody can guess, ".tmp". Earlier versions numbered their copies 0, 1, 2 ...
std::wstring CopyName(const std::wstring& target) {
    constexpr wchar_t digits[] = L"0123456789abcdef";
    uint64_t number = SystemRandom();
    std::wstring name = target + L".";
    for (int digit = 0; digit < 16; ++digit, number >>= 4) {
        name += digits[number & 0xF];
    }
    return name + L".tmp";
}

// Whether name, a file's name in target's folder, is one that CopyName gives for target (or
// that earlier versions gave).
bool IsCopyName(const std::wstring& name, const std::wstring& target) {
    const std::wstring targetName = target.substr(target.find_last_of(L'\\') + 1);
    const std::wstring prefix = targetName + L".";
    const std::wstring suffix = L".tmp";
    if (name.size() <= prefix.size() + suffix.size() ||
        CompareStringOrdinal(name.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                             static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL ||
        !name.ends_with(suffix)) {
        return false;
    }
    const std::wstring middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return middle.find_first_not_of(L"0123456789abcdef") == std::wstring::npos;
}

struct CloseFind {
    void operator()(HANDLE find) const { FindClose(find); }
};
using FindHandle = UniqueHandle<HANDLE, CloseFind, InvalidFileHandle>;

// Removes the copy at path that an earlier installer left when it was killed between making
// it and putting it in place, unless another program holds it open (another installer still
// writing it). The name itself goes, never what a link under that name points to.
void RemoveLeftCopy(const std::wstring& path) {
    const FileHandle copy = OpenFileHandle(path, DELETE | FILE_READ_ATTRIBUTES, 0, OPEN_EXISTING,
                                           FILE_FLAG_OPEN_REPARSE_POINT);
    if (!copy) {
        return;
    }
    try {
        ExpectReachedAsNamed(copy, path, TLinkRule::Refuse);
    } catch (const Error&) {
        return;
    }
    MarkForRemoval(copy, true);
}

// Removes the copies of target's content that killed installers left beside it.
void RemoveLeftCopies(const std::wstring& target) {
    const std::wstring folder = target.substr(0, target.find_last_of(L'\\'));
    WIN32_FIND_DATAW found{};
    const FindHandle find(FindFirstFileExW((target + L".*.tmp").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0));
    if (!find) {
        return;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            IsCopyName(found.cFileName, target)) {
            RemoveLeftCopy(folder + L"\\" + found.cFileName);
        }
    } while (FindNextFileW(find.Get(), &found));
}

// The new content's file beside the one it replaces, made by this program and open only to
// it. While it is written it is marked for removal, so that the system removes it should the
// program end before it takes the old file's place; a failure removes it too.
class ReplacementFile {
public:
    // Fails with the system's error when no new file can be made beside target with open.
    ReplacementFile(const std::wstring& target, DWORD attributes, OpenFunction open) {
        constexpr DWORD Access = GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
        DWORD ownerAccess = WRITE_OWNER;
        for (int attempt = 0; attempt < 10; ++attempt) {
            path_ = CopyName(target);
            file_ = open(path_, Access | ownerAccess, 0, CREATE_NEW,
                         (attributes & KeptAttributes) | FILE_ATTRIBUTE_NORMAL);
            if (file_) {
                marked_ = MarkForRemoval(file_, true);
                return;
            }
            const DWORD error = GetLastError();
            // Where the system does not grant the right to give the new file an owner, it is
            // made without that right and keeps the owner it is made with (KeepSecurity then
            // gives it the old list's entries as its own).
            if (error == ERROR_ACCESS_DENIED && ownerAccess != 0) {
                ownerAccess = 0;
                continue;
            }
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                FailToOpen(path_, error);
            }
        }
        throw InOutError(ERROR_FILE_EXISTS);
    }

    ~ReplacementFile() {
        file_.Close();
        // A file the system could not mark is removed by name: this program made it and held
        // it alone until now.
        if (!placed_ && !marked_) {
            DeleteFileW(path_.c_str());
        }
    }

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    const FileHandle& File() const { return file_; }
    const std::wstring& Path() const { return path_; }

    // Gives this file the name target in one rename of form, made with rename. Returns false
    // when the system refuses that form; fails with the system's error, with the cause Busy
    // when another program's handle on target refuses it. Target is then unchanged and this
    // file still to be removed.
    bool TakePlaceOf(const std::wstring& target, TRenameForm form, RenameFunction rename) {
        if (marked_) {
            if (!MarkForRemoval(file_, false)) {
                throw InOutError(GetLastError());
            }
            marked_ = false;
        }
        if (rename(file_, target, form)) {
            placed_ = true;
            return true;
        }
        const DWORD error = GetLastError();
        marked_ = MarkForRemoval(file_, true);
        if (form == TRenameForm::Posix && IsPosixFormRefused(error)) {
            return false;
        }
        if (IsRenameHeldElsewhere(error)) {
            throw InOutError(error, ErrorCause::Busy);
        }
        throw InOutError(error);
    }

private:
    std::wstring path_;
    FileHandle file_;
    bool marked_ = false;
    bool placed_ = false;
};

// Collects the content's pieces into blocks, so that the file is written in few large writes;
// a piece as large as a block goes to the file directly.
class BlockWriter {
public:
    BlockWriter(const FileHandle& file, WriteFunction write) : file_(file), write_(write) {
        block_.reserve(BlockSize);
    }

    void Write(std::string_view piece) {
        if (block_.size() + piece.size() > BlockSize) {
            Flush();
        }
        if (piece.size() >= BlockSize) {
            Put(piece);
        } else {
            block_.append(piece);
        }
    }

    void Flush() {
        Put(block_);
        block_.clear();
    }

private:
    // Large enough that small pieces cost few writes, small beside a list: a block of 1 MB
    // took a list of just under 1 MB whole into a copy, 1 MB more memory while installing it.
    static constexpr size_t BlockSize = 64 * 1024;

    void Put(std::string_view data) {
        if (!data.empty() && !write_(file_, data)) {
            const DWORD error = GetLastError();
            throw Error("Stream write error", ErrorCause::Write, error);
        }
    }

    const FileHandle& file_;
    WriteFunction write_;
    std::string block_;
};

// Puts replacement in the place of the held file at target, and closes the held file; returns
// false, with nothing replaced and the file still held, where target's name no longer holds it.
// The POSIX form goes first, with the file still held, so that no other program opens or
// changes it in between; where the system refuses that form (IsPosixFormRefused), the file is
// closed and a plain rename replaces it. The held file shares its deletion, and so its renaming
// (CreateFileW: the DELETE right "allows both delete and rename"): another program may have
// removed it or moved it away meanwhile, or put its own file over its name with a POSIX rename
// of its own; content made from the held file must not take the place of that one. So just
// before each POSIX rename the name is opened and compared with the held file; from the plain
// rename's closing on, nothing holds the file, as nothing does where the system cannot replace
// a held file. A scanner or an indexer that opens the file a moment after it changed refuses a
// rename with a sharing violation, or a plain one with ERROR_ACCESS_DENIED: the held file's
// handle has DELETE access, so this program's right to replace it is proven, and the rename is
// tried again as a held file's opening is, for up to wait milliseconds; one still refused then
// is Busy.
bool PutInPlace(ReplacementFile& replacement, FileHandle& held, const std::wstring& target,
                unsigned long wait, const TSaveCalls& calls) {
    bool posix = true;
    bool swapped = false;
    RetryWhileHeldElsewhere(wait, [&] {
        if (posix) {
            if (!IsNamedBy(held, target, calls.open)) {
                swapped = true;
                return;
            }
            if (replacement.TakePlaceOf(target, TRenameForm::Posix, calls.rename)) {
                return;
            }
            posix = false;
            held.Close();
        }
        replacement.TakePlaceOf(target, TRenameForm::Plain, calls.rename);
    });
    if (swapped) {
        return false;
    }
    held.Close();
    return true;
}

} // namespace

bool RenameReplacing(const FileHandle& file, const std::wstring& target, TRenameForm form) {
    const std::wstring name = SystemPath(target);
    const size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    const DWORD flags =
        form == TRenameForm::Posix ? ReplaceIfExistsFlag | PosixSemanticsFlag : ReplaceIfExistsFlag;
    std::memcpy(buffer.data(), &flags, sizeof flags);
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(name.begin(), name.end(), rename->FileName);
    return SetFileInformationByHandle(file.Get(),
                                      form == TRenameForm::Posix ? RenameInfoEx : FileRenameInfo,
                                      rename, static_cast<DWORD>(buffer.size())) != 0;
}

Error CannotCreateFile(const std::string& path, const InOutError& error) {
    return Error("Cannot create file " + path,
                 error.Cause() == ErrorCause::Busy ? ErrorCause::Busy : ErrorCause::Write,
                 error.Code());
}

FileSwappedError::FileSwappedError(const std::string& path)
    : Error("Cannot create file " + path, ErrorCause::Busy) {}

bool WriteAll(const FileHandle& file, std::string_view data) {
    while (!data.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(data.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.Get(), data.data(), wanted, &written, nullptr)) {
            return false;
        }
        data.remove_prefix(written);
    }
    return true;
}

HeldFile::HeldFile(const std::wstring& path, unsigned long wait, TLinkRule rule,
                   const TSaveCalls& calls)
    : path_(path), wait_(wait), rule_(rule), calls_(calls) {
    RetryWhileHeldElsewhere(wait, [&] {
        file_ = OpenFileOrFail(path, GENERIC_READ | GENERIC_WRITE | READ_CONTROL | DELETE,
                               FILE_SHARE_DELETE, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, rule,
                               calls_.open);
    });
    // Windows refuses to open a read-only file for writing; Wine may not.
    if ((AttributesOf(file_) & FILE_ATTRIBUTE_READONLY) != 0) {
        file_.Close();
        throw InOutError(ERROR_ACCESS_DENIED);
    }
}

std::string HeldFile::ReadAll() const {
    return ReadWholeFile(file_);
}

void HeldFile::Replace(const ContentSource& source, WriteFunction write) {
    try {
        const std::wstring target = WhereItLives(file_, path_, calls_);
        RemoveLeftCopies(target);
        ReplacementFile replacement(target, AttributesOf(file_), calls_.open);
        ExpectReachedAsNamed(replacement.File(), replacement.Path(), rule_);
        KeepSecurity(file_, replacement.File());
        BlockWriter writer(replacement.File(), write);
        source([&writer](std::string_view piece) { writer.Write(piece); });
        writer.Flush();
        if (!FlushFileBuffers(replacement.File().Get())) {
            const DWORD error = GetLastError();
            throw Error("Stream write error", ErrorCause::Write, error);
        }
        if (!PutInPlace(replacement, file_, target, wait_, calls_)) {
            throw FileSwappedError(ShiftJisFromWide(path_));
        }
    } catch (const InOutError& error) {
        throw CannotCreateFile(ShiftJisFromWide(path_), error);
    }
}

void ReplaceFileContent(const std::wstring& path, const ContentSource& source,
                        WriteFunction write) {
    std::optional<HeldFile> file;
    try {
        file.emplace(path, 0);
    } catch (const InOutError& error) {
        throw CannotCreateFile(ShiftJisFromWide(path), error);
    }
    file->Replace(source, write);
}

void ReplaceFileContent(const std::wstring& path, std::string_view content, WriteFunction write) {
    ReplaceFileContent(
        path, [content](const ContentSink& sink) { sink(content); }, write);
}

} // namespace platform
