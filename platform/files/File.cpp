/*
 * Opens files under a link rule and reads them whole, turning system error numbers into
 * exceptions. LoadFileContent runs the full path: OpenForReading goes through OpenFileOrFail, then
 * ReadWholeFile loops over ReadSome. RetryWhileHeldElsewhere stands apart and wraps whatever
 * attempt the caller passes in.
 */
#include "platform/files/File.h"

#include <algorithm>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/files/ReachedFile.h"
#include "platform/process/MessageWait.h"
#include "platform/text/Encoding.h"

namespace platform {

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileHandle OpenFileOrFail(const std::wstring& path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags, TLinkRule rule,
                          OpenFunction open) {
    FileHandle file = open(path, access, share, disposition, flags);
    if (!file) {
        FailToOpen(path, GetLastError());
    }
    // Checked on the opened handle, so the verdict concerns the very file that will be used.
    ExpectReachedAsNamed(file, path, rule);
    return file;
}

FileHandle OpenForReading(const std::wstring& path, TLinkRule rule) {
    return OpenFileOrFail(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                          FILE_FLAG_SEQUENTIAL_SCAN, rule);
}

void RetryWhileHeldElsewhere(unsigned long wait, const std::function<void()>& attempt) {
    // A scanner or an indexer lets go of a file within milliseconds; a program such as
    // Orvandale holds it for as long as it runs. The pause grows so that the first is soon
    // over and the others cost little, and stays short enough to find a short gap.
    constexpr DWORD FirstPause = 5;
    constexpr DWORD LongestPause = 100;
    // With a wait of 0 the deadline has passed by the first failure, so attempt runs just once.
    const ULONGLONG deadline = GetTickCount64() + wait;
    DWORD pause = FirstPause;
    for (;;) {
        try {
            attempt();
            return;
        } catch (const InOutError& error) {
            const ULONGLONG now = GetTickCount64();
            if (error.Cause() != ErrorCause::Busy || now >= deadline) {
                throw;
            }
            // The pause is cut to the time left, so a last attempt falls at about the deadline.
            // With a wait of 12 ms and instant attempts, the pauses are 5 and then 7, not 10. The
            // subtraction cannot wrap, because now >= deadline has already thrown.
            PauseHandlingMessages(
                static_cast<unsigned long>(std::min<ULONGLONG>(pause, deadline - now)));
        }
        // Gives 5, 10, 20, 40, 80, then 100 from there on.
        pause = std::min(pause * 2, LongestPause);
    }
}

size_t ReadSome(const FileHandle& file, char* buffer, size_t size) {
    // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB; callers must loop for
    // more.
    const DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    DWORD read = 0;
    if (!ReadFile(file.Get(), buffer, wanted, &read, nullptr)) {
        throw InOutError(GetLastError());
    }
    return read;
}

Error CannotOpenFile(const std::string& path, const InOutError& error) {
    return Error("Cannot open file " + path, error.Cause(), error.Code());
}

std::string LoadFileContent(const std::wstring& path, TLinkRule rule) {
    FileHandle file;
    try {
        file = OpenForReading(path, rule);
    } catch (const InOutError& error) {
        throw CannotOpenFile(ShiftJisFromWide(path), error);
    }
    // Outside the try, so a failed read keeps its own message instead of becoming "Cannot open
    // file".
    return ReadWholeFile(file);
}

std::string ReadWholeFile(const FileHandle& file) {
    LARGE_INTEGER size{};
    // A file larger than this program can hold is not read in part.
    if (!GetFileSizeEx(file.Get(), &size) ||
        static_cast<unsigned long long>(size.QuadPart) > std::string().max_size()) {
        throw Error("Stream read error", ErrorCause::Read, ERROR_NOT_ENOUGH_MEMORY);
    }
    std::string content(static_cast<size_t>(size.QuadPart), '\0');
    size_t filled = 0;
    try {
        while (filled < content.size()) {
            const size_t read = ReadSome(file, content.data() + filled, content.size() - filled);
            // The file ended before the size taken above; without this the loop would never
            // finish.
            if (read == 0) {
                break;
            }
            filled += read;
        }
    } catch (const InOutError& error) {
        throw Error("Stream read error", ErrorCause::Read, error.Code());
    }
    // Drops the zero bytes left over when fewer bytes arrived than the size promised.
    content.resize(filled);
    return content;
}

} // namespace platform
