#pragma once

#include <functional>

#include <windows.h>

namespace platform {

// Waits of the thread that runs the program's window. A window whose thread handles no message
// for five seconds is "not responding" to Windows (its title gets 応答なし, a ghost takes its
// place, a click offers to end the program), so these handle the thread's messages while they
// wait: the window paints, moves and answers. What a click does meanwhile is the window's
// business (a form's buttons do nothing while one of its handlers runs). A thread without a
// window simply waits.

// Takes a message from the queue first, as a dialog's keyboard does (Tab, Enter, Escape), and
// dispatches it; false for a message it leaves to be dispatched as any other.
using DialogMessageFunction = std::function<bool(MSG& message)>;

// Waits up to milliseconds (INFINITE: until it is signalled) for object (a mutex is then this
// thread's) and returns what WaitForSingleObject would: WAIT_OBJECT_0, WAIT_ABANDONED,
// WAIT_TIMEOUT or WAIT_FAILED. Each message is offered to dialogMessage, when given, before it
// is dispatched, as the message loop of the thread's window does.
unsigned long WaitHandlingMessages(void* object, unsigned long milliseconds,
                                   const DialogMessageFunction& dialogMessage = {});

// Lets milliseconds go by.
void PauseHandlingMessages(unsigned long milliseconds);

} // namespace platform
