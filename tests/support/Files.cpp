#include "tests/support/Files.h"

#include <algorithm>
#include <vector>

#include "tests/support/Failure.h"
#include "tests/support/Utf8.h"

namespace support {

namespace {

std::string ErrorText(const std::wstring& path) {
    return Utf8(path) + ": error " + std::to_string(GetLastError());
}

struct CloseSearch {
    void operator()(HANDLE search) const { FindClose(search); }
};

// A FindFirstFileW search and the item it is at.
class Search {
public:
    explicit Search(const std::wstring& pattern)
        : handle_(FindFirstFileW(pattern.c_str(), &found_)) {}

    bool Found() const { return static_cast<bool>(handle_); }
    const WIN32_FIND_DATAW& Item() const { return found_; }
    bool Next() { return FindNextFileW(handle_.Get(), &found_) != 0; }

private:
    WIN32_FIND_DATAW found_{};
    platform::UniqueHandle<HANDLE, CloseSearch, platform::InvalidFileHandle> handle_;
};

std::vector<std::wstring> Entries(const std::wstring& folder, bool filesOnly) {
    std::vector<std::wstring> names;
    Search search(folder + L"\\*");
    for (bool more = search.Found(); more; more = search.Next()) {
        const std::wstring name = search.Item().cFileName;
        const bool isFolder = (search.Item().dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (name != L"." && name != L".." && !(filesOnly && isFolder)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void Expect(bool condition, const std::string& what) {
    if (!condition) {
        throw Failure(what);
    }
}

} // namespace

void WriteBytes(const std::wstring& path, std::string_view bytes) {
    const platform::FileHandle file =
        platform::OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    Expect(static_cast<bool>(file), "writing " + ErrorText(path));
    DWORD written = 0;
    Expect(
        WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size(),
        "writing " + ErrorText(path));
}

std::string ReadBytes(const std::wstring& path) {
    const platform::FileHandle file = platform::OpenFileHandle(
        path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    Expect(static_cast<bool>(file), "reading " + ErrorText(path));
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    return bytes;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void CopyInto(const std::wstring& file, const std::wstring& copy) {
    Expect(CopyFileW(file.c_str(), copy.c_str(), FALSE) != 0, "copying " + ErrorText(file));
}

std::vector<std::wstring> FileNamesIn(const std::wstring& folder) {
    return Entries(folder, true);
}

std::vector<std::wstring> NamesIn(const std::wstring& folder) {
    return Entries(folder, false);
}

void MakeFolders(const std::wstring& folder) {
    if (CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
        return;
    }
    const size_t parent = folder.find_last_of(L'\\');
    Expect(GetLastError() == ERROR_PATH_NOT_FOUND && parent != std::wstring::npos,
           "making the folder " + ErrorText(folder));
    MakeFolders(folder.substr(0, parent));
    Expect(CreateDirectoryW(folder.c_str(), nullptr) != 0,
           "making the folder " + ErrorText(folder));
}

void RemoveTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        Expect(DeleteFileW(path.c_str()) != 0, "removing " + ErrorText(path));
        return;
    }
    for (const std::wstring& name : Entries(path, false)) {
        RemoveTree(path + L"\\" + name);
    }
    Expect(RemoveDirectoryW(path.c_str()) != 0, "removing " + ErrorText(path));
}

void SetReadOnly(const std::wstring& path, bool readOnly) {
    Expect(SetFileAttributesW(path.c_str(),
                              readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL) != 0,
           "setting the attributes of " + ErrorText(path));
}

platform::FileHandle HoldOpen(const std::wstring& path, DWORD share, DWORD access) {
    platform::FileHandle file = platform::OpenFileHandle(path, access, share, OPEN_EXISTING);
    Expect(static_cast<bool>(file), "opening " + ErrorText(path));
    return file;
}

std::wstring FolderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

} // namespace support
