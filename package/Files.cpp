#include "package/Files.h"

#include <windows.h>

#include "package/Failure.h"
#include "platform/base/FileHandle.h"
#include "platform/base/GrowingBuffer.h"
#include "platform/files/File.h"
#include "platform/files/ReplaceFile.h"

namespace package {

namespace {

struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
};
struct InvalidFind {
    static HANDLE Value() { return INVALID_HANDLE_VALUE; }
};
using FindHandle = platform::UniqueHandle<HANDLE, FindCloser, InvalidFind>;

bool IsDots(const wchar_t* name) {
    return std::wstring_view(name) == L"." || std::wstring_view(name) == L"..";
}

bool EqualIgnoringCase(std::wstring_view one, std::wstring_view other) {
    return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

std::wstring FullPath(const std::wstring& path) {
    DWORD error = 0;
    std::wstring full =
        platform::ReadIntoGrowingBuffer(MAX_PATH, [&](wchar_t* buffer, size_t size) {
            const DWORD length =
                GetFullPathNameW(path.c_str(), static_cast<DWORD>(size), buffer, nullptr);
            error = length == 0 ? GetLastError() : 0;
            return static_cast<size_t>(length);
        });
    if (error != 0 || full.empty()) {
        throw Failed(L"The path \"" + path + L"\" is not one Windows can use",
                     L"パス \"" + path + L"\" は Windows で使えません", error);
    }
    // "C:\folder\" and "C:\folder" name one folder.
    while (full.size() > 3 && full.back() == L'\\') {
        full.pop_back();
    }
    return full;
}

std::wstring ParentFolder(const std::wstring& fullPath) {
    const size_t last = fullPath.find_last_of(L'\\');
    if (last == std::wstring::npos) {
        return fullPath;
    }
    // "C:\" keeps its backslash: "C:" alone names the drive's current folder.
    return fullPath.substr(0, last == 2 && fullPath[1] == L':' ? 3 : last);
}

std::wstring FileName(const std::wstring& fullPath) {
    const size_t last = fullPath.find_last_of(L'\\');
    return last == std::wstring::npos ? fullPath : fullPath.substr(last + 1);
}

bool SamePath(std::wstring_view one, std::wstring_view other) {
    return EqualIgnoringCase(one, other);
}

bool IsInside(std::wstring_view inner, std::wstring_view outer) {
    return inner.size() > outer.size() && inner[outer.size()] == L'\\' &&
           EqualIgnoringCase(inner.substr(0, outer.size()), outer);
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsPlainFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool IsEmptyFolder(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    const FindHandle find(FindFirstFileW((path + L"\\*").c_str(), &found));
    if (!find) {
        return false;
    }
    do {
        if (!IsDots(found.cFileName)) {
            return false;
        }
    } while (FindNextFileW(find.Get(), &found));
    return true;
}

void WriteNewFile(const std::wstring& path, std::string_view content) {
    const platform::FileHandle file = platform::OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_NEW);
    if (!file) {
        const DWORD error = GetLastError();
        throw Failed(L"Could not make \"" + path + L"\"",
                     L"\"" + path + L"\" を作成できませんでした", error);
    }
    if (!platform::WriteAll(file, content)) {
        const DWORD error = GetLastError();
        throw Failed(L"Could not write \"" + path + L"\"",
                     L"\"" + path + L"\" に書き込めませんでした", error);
    }
}

void MakeFolder(const std::wstring& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        const DWORD error = GetLastError();
        throw Failed(L"Could not make the folder \"" + path + L"\"",
                     L"フォルダー \"" + path + L"\" を作成できませんでした", error);
    }
}

void CopyNewFile(const std::wstring& from, const std::wstring& to) {
    if (!CopyFileW(from.c_str(), to.c_str(), TRUE)) {
        const DWORD error = GetLastError();
        throw Failed(L"Could not copy \"" + from + L"\" to \"" + to + L"\"",
                     L"\"" + from + L"\" を \"" + to + L"\" にコピーできませんでした", error);
    }
}

std::string ReadFileContent(const std::wstring& path) {
    try {
        return platform::LoadFileContent(path);
    } catch (const platform::Error& error) {
        throw Failed(L"Could not read \"" + path + L"\"",
                     L"\"" + path + L"\" を読み取れませんでした", error.SystemCode());
    }
}

void RemoveAll(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        WIN32_FIND_DATAW found;
        const FindHandle find(FindFirstFileW((path + L"\\*").c_str(), &found));
        if (find) {
            do {
                if (!IsDots(found.cFileName)) {
                    RemoveAll(path + L"\\" + found.cFileName);
                }
            } while (FindNextFileW(find.Get(), &found));
        }
    }
    RemoveDirectoryW(path.c_str());
}

} // namespace package
