#include "platform/files/NamedMutex.h"

#include <windows.h>

#include <sddl.h>

#include "platform/base/LocalMemory.h"
#include "platform/process/MessageWait.h"

namespace platform {

namespace {

// Everyone (WD) may wait for the mutex and give it back, and do nothing else with it: a
// mutex's access list otherwise comes from the token of whoever made it, which an elevated
// run's or SYSTEM's would keep a learner's run out of.
constexpr wchar_t EveryoneMaySynchronize[] = L"D:(A;;0x00100000;;;WD)";

// The mutex named name, or nothing with the system's error in error.
KernelHandle MakeOrOpen(const wchar_t* name, unsigned long& error) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            EveryoneMaySynchronize, SDDL_REVISION_1, &descriptor, nullptr)) {
        error = GetLastError();
        return {};
    }
    const LocalMemory owned(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    KernelHandle mutex(CreateMutexExW(&attributes, name, 0, SYNCHRONIZE));
    error = mutex ? 0 : GetLastError();
    return mutex;
}

} // namespace

NamedMutex::NamedMutex(const wchar_t* name, unsigned long wait,
                       const std::function<void()>& whenWaiting) {
    mutex_ = MakeOrOpen(name, openError_);
    if (!mutex_) {
        return;
    }
    DWORD result = WaitForSingleObject(mutex_.Get(), 0);
    if (result == WAIT_TIMEOUT) {
        if (whenWaiting) {
            whenWaiting();
        }
        result = WaitHandlingMessages(mutex_.Get(), wait);
    }
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

NamedMutex::~NamedMutex() {
    if (held_) {
        ReleaseMutex(mutex_.Get());
    }
}

} // namespace platform
