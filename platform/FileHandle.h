#pragma once

#include "platform/UniqueHandle.h"

namespace platform {

struct CloseFileHandle {
    void operator()(void* handle) const;
};

// Owns one open Win32 file handle and closes it.
using FileHandle = UniqueHandle<void*, CloseFileHandle>;

} // namespace platform
