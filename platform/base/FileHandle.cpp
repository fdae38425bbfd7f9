#include "platform/base/FileHandle.h"

#include <windows.h>

namespace platform {

void CloseKernelHandle::operator()(void* handle) const {
    CloseHandle(handle);
}

void* InvalidFileHandle::Value() {
    return INVALID_HANDLE_VALUE;
}

FileHandle OpenFileHandle(const std::wstring& path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags) {
    // A pipe's server may act as the program only to learn who it is, never with its rights.
    return FileHandle(CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                  flags | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                  nullptr));
}

} // namespace platform
