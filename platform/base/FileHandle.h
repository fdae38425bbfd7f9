#pragma once

#include <string>

#include "platform/base/UniqueHandle.h"

namespace platform {

struct CloseKernelHandle {
    void operator()(void* handle) const;
};

// INVALID_HANDLE_VALUE, which CreateFileW and its kin give for no file.
struct InvalidFileHandle {
    static void* Value();
};

// Owns one open file and closes it. Empty, it holds INVALID_HANDLE_VALUE, as CreateFileW
// gives it when it fails.
using FileHandle = UniqueHandle<void*, CloseKernelHandle, InvalidFileHandle>;

// Owns one other kernel object (a process, a thread) and closes it. Empty, it holds nullptr,
// as CreateProcessW and the like give it when they fail.
using KernelHandle = UniqueHandle<void*, CloseKernelHandle>;

// Opens or makes the file at path as CreateFileW does with these arguments, and at the
// identification level only, should path name a pipe. When it cannot, the handle is empty and
// GetLastError() tells why.
FileHandle OpenFileHandle(const std::wstring& path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags = 0);

// Opens a file as OpenFileHandle does; tests pass one that answers as Windows would.
using OpenFunction = FileHandle (*)(const std::wstring& path, unsigned long access,
                                    unsigned long share, unsigned long disposition,
                                    unsigned long flags);

} // namespace platform
