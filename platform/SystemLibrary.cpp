#include "platform/SystemLibrary.h"

#include "platform/Encoding.h"
#include "platform/Error.h"

namespace platform {

namespace {

std::wstring SystemFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
        if (length == 0) {
            throw InOutError(GetLastError());
        }
        if (length < folder.size()) {
            folder.resize(length);
            return folder;
        }
        folder.resize(length);
    }
}

} // namespace

SystemLibrary::SystemLibrary(const wchar_t* name)
    : name_(ShiftJisFromWide(name)),
      library_(LoadLibraryExW((SystemFolder() + L"\\" + name).c_str(), nullptr, 0)) {
    if (library_.Get() == nullptr) {
        throw Error("Cannot load " + name_);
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
