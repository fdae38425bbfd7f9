#include "platform/process/UnhandledFault.h"

#include <atomic>
#include <windows.h>

namespace platform {

namespace {

unsigned endCode = 1;
LPTOP_LEVEL_EXCEPTION_FILTER earlierFilter = nullptr;
std::function<void(const TUnhandledFault&)> lastWords;
std::atomic<bool> ending{false};

// GCC's own exceptions on x64 ("GCC" in the code's low bytes): a C++ throw is raised as one,
// and the C runtime's filter, set before main, lets one that nothing caught go on, so that the
// C++ library calls std::terminate (and the program's terminate handler) for it.
bool IsCppThrow(const EXCEPTION_RECORD& record) {
    return (record.ExceptionCode & 0x20FFFFFF) == 0x20474343 &&
           (record.ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0;
}

// Called by the system's UnhandledExceptionFilter on the thread that faulted, unless a
// debugger is attached, which is told of the fault instead (SetUnhandledExceptionFilter).
// Vectored handlers and every frame's handler have had their turn before. The process ends
// here: TerminateProcess on itself does not return.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    if (IsCppThrow(record)) {
        return earlierFilter ? earlierFilter(pointers) : EXCEPTION_CONTINUE_SEARCH;
    }
    // The first fault has its say; a fault in those words, or on another thread meanwhile,
    // only ends the process.
    if (!ending.exchange(true) && lastWords) {
        lastWords({record.ExceptionCode, record.ExceptionAddress});
    }
    TerminateProcess(GetCurrentProcess(), endCode);
    ExitProcess(endCode);
}

} // namespace

void EndOnUnhandledFault(unsigned exitCode) {
    endCode = exitCode;
    earlierFilter = SetUnhandledExceptionFilter(EndOnFault);
}

TFaultWords::TFaultWords(std::function<void(const TUnhandledFault&)> say) {
    lastWords = std::move(say);
}

TFaultWords::~TFaultWords() {
    lastWords = nullptr;
}

} // namespace platform
