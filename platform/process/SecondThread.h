#pragma once

#include <functional>

#include "platform/process/MessageWait.h"

namespace platform {

// Runs work on a thread of its own and waits until it has ended, handling this thread's window
// messages meanwhile as WaitHandlingMessages does, each offered to dialogMessage first: a window
// whose thread would otherwise wait on a disk or a server (an open over SMB may take tens of
// seconds) keeps painting, moving and answering. Whatever work throws is thrown here, on this
// thread, as it was thrown, so that it is reported as if work had run here. work must use
// nothing that this thread changes meanwhile: it takes what it needs and gives back what it
// makes. Fails with "Cannot start thread (error n)" when the system makes no thread.
void RunOnSecondThread(const std::function<void()>& work,
                       const DialogMessageFunction& dialogMessage = {});

} // namespace platform
