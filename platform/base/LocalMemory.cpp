#include "platform/base/LocalMemory.h"

#include <windows.h>

namespace platform {

void FreeLocalMemory::operator()(void* memory) const {
    LocalFree(memory);
}

} // namespace platform
