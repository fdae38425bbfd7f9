#include "platform/files/ReplaceFile.h"

#include <aclapi.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/ReachedFile.h"
#include "platform/process/SystemRandom.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// The attributes that the new content's file takes over from the file it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Where the open file really lives, links followed: "\\?\C:\...", "\\?\UNC\server\...", or
// the full form of path where the system cannot tell.
std::wstring WhereItLives(const FileHandle& file, const std::wstring& path) {
    try {
        return FinalPath(file);
    } catch (const InOutError&) {
        return FullPath(path);
    }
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

DWORD AttributesOf(const FileHandle& file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.Get(), &information)) {
        throw InOutError(GetLastError());
    }
    return information.dwFileAttributes;
}

struct FreeLocalMemory {
    void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = UniqueHandle<void*, FreeLocalMemory>;

// An open file's access list, in the descriptor that holds it. No list on a file system that
// keeps none.
struct AccessList {
    LocalMemory descriptor;
    PACL list = nullptr;
    bool isProtected = false; // not inheriting from the folder

    bool operator==(const AccessList& other) const {
        return list != nullptr && other.list != nullptr && isProtected == other.isProtected &&
               list->AclSize == other.list->AclSize &&
               std::memcmp(list, other.list, list->AclSize) == 0;
    }
};

AccessList AccessListOf(const FileHandle& file) {
    AccessList access;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(file.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                        &access.list, nullptr, &descriptor) != ERROR_SUCCESS) {
        return {};
    }
    access.descriptor = LocalMemory(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    access.isProtected = (control & SE_DACL_PROTECTED) != 0;
    return access;
}

// Gives the file "to" the access list of the file "from", so that the content keeps who may
// read and change it. Nothing when "to" has that list already (a new file in the same folder,
// where the folder's list is all that "from" had), or on a file system that keeps no lists.
void CopyAccessList(const FileHandle& from, const FileHandle& to) {
    const AccessList old = AccessListOf(from);
    if (old.list == nullptr || old == AccessListOf(to)) {
        return;
    }
    const SECURITY_INFORMATION inheritance = old.isProtected
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    const DWORD error =
        SetSecurityInfo(to.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr,
                        nullptr, old.list, nullptr);
    if (error != ERROR_SUCCESS) {
        throw InOutError(error);
    }
}

// Gives the open file the name target, in place of the file that has it.
bool RenameReplacing(const FileHandle& file, const std::wstring& target) {
    const std::wstring name = SystemPath(target);
    const size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::copy(name.begin(), name.end(), rename->FileName);
    return SetFileInformationByHandle(file.Get(), FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size())) != 0;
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
    // Fails with the system's error when no new file can be made beside target.
    ReplacementFile(const std::wstring& target, DWORD attributes) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            path_ = CopyName(target);
            file_ =
                OpenFileHandle(path_, GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC, 0,
                               CREATE_NEW, (attributes & KeptAttributes) | FILE_ATTRIBUTE_NORMAL);
            if (file_) {
                marked_ = MarkForRemoval(file_, true);
                return;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                throw InOutError(error);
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

    // Gives this file the name target in one rename. Fails with the system's error; target is
    // then unchanged and this file still to be removed.
    void TakePlaceOf(const std::wstring& target) {
        if (marked_) {
            if (!MarkForRemoval(file_, false)) {
                throw InOutError(GetLastError());
            }
            marked_ = false;
        }
        if (!RenameReplacing(file_, target)) {
            const DWORD error = GetLastError();
            marked_ = MarkForRemoval(file_, true);
            throw InOutError(error);
        }
        placed_ = true;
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

} // namespace

Error CannotCreateFile(const std::string& path, const InOutError& error) {
    return Error("Cannot create file " + path,
                 error.Cause() == ErrorCause::Busy ? ErrorCause::Busy : ErrorCause::Write,
                 error.Code());
}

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

HeldFile::HeldFile(const std::wstring& path, unsigned long wait, TLinkRule rule)
    : path_(path), rule_(rule) {
    RetryWhileHeldElsewhere(wait, [&] {
        file_ = OpenFileOrFail(path, GENERIC_READ | GENERIC_WRITE | READ_CONTROL, 0, OPEN_EXISTING,
                               FILE_FLAG_SEQUENTIAL_SCAN, rule);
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
        const std::wstring target = WhereItLives(file_, path_);
        RemoveLeftCopies(target);
        ReplacementFile replacement(target, AttributesOf(file_));
        ExpectReachedAsNamed(replacement.File(), replacement.Path(), rule_);
        CopyAccessList(file_, replacement.File());
        BlockWriter writer(replacement.File(), write);
        source([&writer](std::string_view piece) { writer.Write(piece); });
        writer.Flush();
        if (!FlushFileBuffers(replacement.File().Get())) {
            const DWORD error = GetLastError();
            throw Error("Stream write error", ErrorCause::Write, error);
        }
        // The rename needs the old file closed; other installers wait for this program's
        // turn to end, not for the file.
        file_.Close();
        replacement.TakePlaceOf(target);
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
