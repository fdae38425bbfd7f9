#include "platform/process/MessageWait.h"

#include <algorithm>
#include <windows.h>

namespace platform {

namespace {

// The longest the thread goes without looking at its queue: Windows takes a thread that has not
// looked for five seconds for one that hangs.
constexpr DWORD LookAtLeastEvery = 200;

// Handles every message waiting now, each offered to dialogMessage first. A WM_QUIT is kept for
// the message loop that waits for it: taken off the queue here, it would be lost.
void HandleWaitingMessages(bool& quit, WPARAM& quitCode,
                           const DialogMessageFunction& dialogMessage) {
    MSG message;
    while (!quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            quitCode = message.wParam;
            break;
        }
        if (dialogMessage && dialogMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Waits for what count of objects (none or one) stands for, for up to slice milliseconds, once a
// WM_QUIT was seen: the queue stays signalled then, so only the object is waited for.
DWORD WaitWithoutMessages(DWORD count, const HANDLE* objects, DWORD slice) {
    if (count == 0) {
        Sleep(slice);
        return WAIT_TIMEOUT;
    }
    return WaitForSingleObject(objects[0], slice);
}

// Waits for the objects (none or one) up to milliseconds (INFINITE: without end), handling
// messages meanwhile.
DWORD Wait(DWORD count, const HANDLE* objects, DWORD milliseconds,
           const DialogMessageFunction& dialogMessage) {
    const bool endless = milliseconds == INFINITE;
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    bool quit = false;
    WPARAM quitCode = 0;
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const DWORD left = endless           ? INFINITE
                           : now >= deadline ? 0
                                             : static_cast<DWORD>(deadline - now);
        const DWORD slice = std::min(left, LookAtLeastEvery);
        const DWORD woken = quit ? WaitWithoutMessages(count, objects, slice)
                                 : MsgWaitForMultipleObjectsEx(count, objects, slice, QS_ALLINPUT,
                                                               MWMO_INPUTAVAILABLE);
        if (!quit && woken == WAIT_OBJECT_0 + count) {
            HandleWaitingMessages(quit, quitCode, dialogMessage);
            continue;
        }
        if (woken != WAIT_TIMEOUT) {
            result = woken;
            break;
        }
        if (left == 0) {
            break;
        }
        // Looked at even when nothing came, so that Windows sees the thread answer.
        HandleWaitingMessages(quit, quitCode, dialogMessage);
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(quitCode));
    }
    return result;
}

} // namespace

unsigned long WaitHandlingMessages(void* object, unsigned long milliseconds,
                                   const DialogMessageFunction& dialogMessage) {
    return Wait(1, &object, milliseconds, dialogMessage);
}

void PauseHandlingMessages(unsigned long milliseconds) {
    Wait(0, nullptr, milliseconds, {});
}

} // namespace platform
