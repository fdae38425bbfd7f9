#include "platform/NamedMutex.h"

#include <windows.h>

namespace platform {

NamedMutex::NamedMutex(const std::wstring& name, unsigned long wait) {
    mutex_ = KernelHandle(CreateMutexW(nullptr, FALSE, name.c_str()));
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
