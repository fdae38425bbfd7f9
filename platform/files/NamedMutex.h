#pragma once

#include <functional>

#include "platform/base/FileHandle.h"

namespace platform {

// A mutex that programs share by its name, taken for as long as this object lives, so that
// they take turns at something they share.
class NamedMutex {
public:
    // Makes or opens the mutex named name with the one right that waiting for it and giving it
    // back take (SYNCHRONIZE); one that this program makes grants that right, and no other, to
    // every user, so that the programs of every user, elevated or not, SYSTEM's too, can take
    // turns through it (with a name in the global namespace). Then waits up to wait milliseconds
    // for it, handling the thread's window messages meanwhile (platform::WaitHandlingMessages),
    // after calling whenWaiting when another program has it now. A mutex whose last holder ended
    // without giving it back is taken as well. When it cannot be had in that time, or cannot be
    // made or opened at all (OpenError), this object holds nothing and the caller goes on
    // without its turn.
    NamedMutex(const wchar_t* name, unsigned long wait,
               const std::function<void()>& whenWaiting = {});
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Whether this program has its turn.
    bool Held() const { return held_; }
    // The system's error when the mutex could be neither made nor opened; 0 when it was.
    unsigned long OpenError() const { return openError_; }

private:
    KernelHandle mutex_;
    bool held_ = false;
    unsigned long openError_ = 0;
};

} // namespace platform
