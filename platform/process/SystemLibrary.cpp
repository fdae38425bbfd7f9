#include "platform/process/SystemLibrary.h"

#include "platform/base/Error.h"
#include "platform/base/GrowingBuffer.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

std::wstring SystemFolder() {
    // The folder's length when it fits, else the size it needs, its terminating null included.
    return ReadIntoGrowingBuffer(MAX_PATH, [](wchar_t* buffer, size_t size) {
        const UINT length = GetSystemDirectoryW(buffer, static_cast<UINT>(size));
        if (length == 0) {
            throw InOutError(GetLastError());
        }
        return static_cast<size_t>(length);
    });
}

} // namespace

SystemLibrary::SystemLibrary(const wchar_t* name)
    : name_(ShiftJisFromWide(name)),
      library_(LoadLibraryExW((SystemFolder() + L"\\" + name).c_str(), nullptr, 0)) {
    if (!library_) {
        throw SystemError("Cannot load " + name_, GetLastError());
    }
}

FARPROC SystemLibrary::Address(const char* name) const {
    const FARPROC address = GetProcAddress(library_.Get(), name);
    if (address == nullptr) {
        throw Error(name_ + " has no " + name);
    }
    return address;
}

} // namespace platform
