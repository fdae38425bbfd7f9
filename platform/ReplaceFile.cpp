#include "platform/ReplaceFile.h"

#include <algorithm>
#include <windows.h>

#include "platform/Encoding.h"
#include "platform/Error.h"

namespace platform {

namespace {

std::wstring FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return path;
        }
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// The attributes that the new content's file takes over from the file it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The existing file, opened so that no other program can open it until it is replaced.
// Fails with the system's error when it is missing, read-only or open elsewhere.
FileHandle OpenExclusively(const std::wstring& path) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        throw InOutError(GetLastError());
    }
    return FileHandle(handle);
}

// The new content's file beside the one it replaces. Removed again unless it took that
// file's place.
class ReplacementFile {
public:
    // Fails with the system's error when no new file can be made beside target.
    explicit ReplacementFile(const std::wstring& target) {
        // ReplaceFileW copies them on Windows but not under Wine; given here, they stay on both.
        const DWORD attributes = GetFileAttributesW(target.c_str()) & KeptAttributes;
        for (int number = 0; number < 1000; ++number) {
            path_ = target + L"." + std::to_wstring(number) + L".tmp";
            HANDLE handle = CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        attributes | FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle != INVALID_HANDLE_VALUE) {
                file_ = FileHandle(handle);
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
        if (!placed_) {
            DeleteFileW(path_.c_str());
        }
    }

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    const FileHandle& File() const { return file_; }

    // Puts this file in target's place. False, with the system's last error set, when it
    // cannot; target is then unchanged.
    bool TakePlaceOf(const std::wstring& target) {
        file_.Close();
        placed_ = ReplaceFileW(target.c_str(), path_.c_str(), nullptr,
                               REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        return placed_;
    }

private:
    std::wstring path_;
    FileHandle file_;
    bool placed_ = false;
};

} // namespace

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

void ReplaceFileContent(const std::wstring& path, std::string_view content, WriteFunction write) {
    const std::string cannotCreate = "Cannot create file " + ShiftJisFromWide(path);
    // Made absolute here because ReplaceFileW does not accept every relative form.
    const std::wstring target = FullPath(path);
    try {
        FileHandle old = OpenExclusively(target);
        ReplacementFile replacement(target);
        if (!write(replacement.File(), content) || !FlushFileBuffers(replacement.File().Get())) {
            throw Error("Stream write error", ErrorCause::Write);
        }
        old.Close();
        if (!replacement.TakePlaceOf(target)) {
            throw Error(cannotCreate, ErrorCause::Write);
        }
    } catch (const InOutError& error) {
        throw Error(cannotCreate,
                    error.Cause() == ErrorCause::Busy ? ErrorCause::Busy : ErrorCause::Write);
    }
}

} // namespace platform
