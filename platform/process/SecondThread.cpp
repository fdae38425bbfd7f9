#include "platform/process/SecondThread.h"

#include <exception>
#include <process.h>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"

namespace platform {

namespace {

// What the second thread is given, and what it gives back: the work, and what it threw.
struct ThreadWork {
    const std::function<void()>& work;
    std::exception_ptr thrown;
};

unsigned __stdcall RunWork(void* argument) {
    auto* thread = static_cast<ThreadWork*>(argument);
    try {
        thread->work();
    } catch (...) {
        thread->thrown = std::current_exception();
    }
    return 0;
}

} // namespace

void RunOnSecondThread(const std::function<void()>& work,
                       const DialogMessageFunction& dialogMessage) {
    ThreadWork threadWork{work, nullptr};
    // _beginthreadex rather than CreateThread: the work uses the C run-time library.
    const KernelHandle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &RunWork, &threadWork, 0, nullptr)));
    if (!thread) {
        throw SystemError("Cannot start thread", GetLastError());
    }
    // Until the thread has ended, however long: it uses threadWork, which lives here. Should
    // the wait with messages fail, the thread is still waited for.
    if (WaitHandlingMessages(thread.Get(), INFINITE, dialogMessage) != WAIT_OBJECT_0) {
        WaitForSingleObject(thread.Get(), INFINITE);
    }
    if (threadWork.thrown) {
        std::rethrow_exception(threadWork.thrown);
    }
}

} // namespace platform
