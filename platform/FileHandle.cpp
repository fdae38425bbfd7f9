#include "platform/FileHandle.h"

#include <windows.h>

namespace platform {

void CloseFileHandle::operator()(void* handle) const {
    CloseHandle(handle);
}

} // namespace platform
