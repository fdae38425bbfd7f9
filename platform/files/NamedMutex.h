#pragma once

#include "platform/base/FileHandle.h"

namespace platform {

// A mutex that programs share by its name, taken for as long as this object lives, so that
// they take turns at something they share.
class NamedMutex {
public:
    // Waits up to wait milliseconds for the mutex named name. A mutex whose last holder ended
    // without giving it back is taken as well. When it cannot be had in that time, or not be
    // made at all, this object holds nothing and the caller goes on without its turn.
    NamedMutex(const wchar_t* name, unsigned long wait);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Whether this program has its turn.
    bool Held() const { return held_; }

private:
    KernelHandle mutex_;
    bool held_ = false;
};

} // namespace platform
