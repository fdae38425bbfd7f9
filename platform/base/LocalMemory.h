#pragma once

#include "platform/base/UniqueHandle.h"

namespace platform {

struct FreeLocalMemory {
    void operator()(void* memory) const;
};

// Owns memory that the system allocated for the caller with LocalAlloc (a security descriptor
// from GetSecurityInfo or ConvertStringSecurityDescriptorToSecurityDescriptorW) and frees it.
using LocalMemory = UniqueHandle<void*, FreeLocalMemory>;

} // namespace platform
