#include "platform/process/ExecutableFolder.h"

#include <windows.h>

#include "platform/base/Error.h"
#include "platform/base/GrowingBuffer.h"

namespace platform {

std::wstring ExecutablePath() {
    // A name that fills the whole buffer may have been cut.
    return ReadIntoGrowingBuffer(MAX_PATH, [](wchar_t* buffer, size_t size) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(size));
        if (length == 0) {
            throw InOutError(GetLastError());
        }
        return static_cast<size_t>(length);
    });
}

std::wstring ExecutableFolder() {
    const std::wstring path = ExecutablePath();
    return path.substr(0, path.find_last_of(L'\\'));
}

} // namespace platform
