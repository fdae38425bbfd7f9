#include "platform/FileHandle.h"

#include <windows.h>

namespace platform {

void FileHandle::Close() {
    if (handle_ != nullptr) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
}

} // namespace platform
