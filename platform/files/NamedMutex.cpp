#include "platform/files/NamedMutex.h"

#include <windows.h>

namespace platform {

NamedMutex::NamedMutex(const wchar_t* name, unsigned long wait) {
    mutex_ = KernelHandle(CreateMutexW(nullptr, FALSE, name));
    if (!mutex_) {
        return;
    }
    const DWORD result = WaitForSingleObject(mutex_.Get(), wait);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

NamedMutex::~NamedMutex() {
    if (held_) {
        ReleaseMutex(mutex_.Get());
    }
}

} // namespace platform
