#pragma once

#include "platform/UniqueHandle.h"

namespace platform {

struct CloseFileHandle {
    void operator()(void* handle) const;
};

// Owns one open Win32 kernel handle (a file, a process) and closes it.
using FileHandle = UniqueHandle<void*, CloseFileHandle>;

} // namespace platform
