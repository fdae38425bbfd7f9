#pragma once

namespace platform {

// Waits of the thread that runs the program's window. A window whose thread handles no message
// for five seconds is "not responding" to Windows (its title gets 応答なし, a ghost takes its
// place, a click offers to end the program), so these handle the thread's messages while they
// wait: the window paints, moves and answers. What a click does meanwhile is the window's
// business (a form's buttons do nothing while one of its handlers runs). A thread without a
// window simply waits.

// Waits up to milliseconds for object (a mutex is then this thread's) and returns what
// WaitForSingleObject would: WAIT_OBJECT_0, WAIT_ABANDONED, WAIT_TIMEOUT or WAIT_FAILED.
unsigned long WaitHandlingMessages(void* object, unsigned long milliseconds);

// Lets milliseconds go by.
void PauseHandlingMessages(unsigned long milliseconds);

} // namespace platform
