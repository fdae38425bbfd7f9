#pragma once

#include <functional>

namespace platform {

// A structured exception that no handler took: an access violation, a stack overflow, an
// illegal instruction. Code is the exception's code (0xC0000005 for an access violation),
// Address where it was raised.
struct TUnhandledFault {
    unsigned long Code;
    const void* Address;
};

// From now on, a structured exception that no handler takes ends the process with exitCode,
// at once and without Windows Error Reporting's box, once the last words (TFaultWords) have
// been said. Call it first thing, before any other thread starts.
void EndOnUnhandledFault(unsigned exitCode);

// While it lives, what the process says of an unhandled fault before it ends (a line in its
// log, say). One at a time; called at most once, on the thread that faulted, whose state may
// be broken: a fault within it ends the process without another word.
class TFaultWords {
public:
    explicit TFaultWords(std::function<void(const TUnhandledFault&)> say);
    ~TFaultWords();
    TFaultWords(const TFaultWords&) = delete;
    TFaultWords& operator=(const TFaultWords&) = delete;
};

} // namespace platform
