#include "tests/windows/OwnWindows.h"

#include <cstdlib>
#include <thread>

#include "platform/drawing/WindowHandle.h"
#include "tests/support/Failure.h"
#include "tests/support/Poll.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

testing::AssertionResult CanShowWindows() {
    const platform::WindowHandle probe(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                                       nullptr, nullptr, nullptr, nullptr));
    if (probe) {
        return testing::AssertionSuccess();
    }
    const char* display = std::getenv("DISPLAY");
    return testing::AssertionFailure()
           << "cannot make a window (error " << GetLastError() << "): Wine has no X display"
           << " (DISPLAY is " << (display != nullptr ? display : "not set")
           << "); run the Windows tests on Xvfb, as scripts/test.sh does";
}

HWND FindOwnWindow(const std::wstring& title) {
    for (HWND window : support::TopLevelWindows(GetCurrentProcessId())) {
        if (IsWindowVisible(window) && support::WindowText(window) == title) {
            return window;
        }
    }
    return nullptr;
}

HWND WaitForOwnWindow(const std::wstring& title) {
    return support::PollUntil([&] { return FindOwnWindow(title); });
}

namespace {

// Ends the modal loop that thread runs now, or else the next one it starts, as a quit message
// ends any message loop.
void EndModalLoop(DWORD thread) {
    PostThreadMessageW(thread, WM_QUIT, 0, 0);
}

// Takes back the quit message that EndModalLoop left on this thread, so that it ends no later
// loop.
void TakeBackQuit() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

void WorkModal(DWORD modalThread, const std::wstring& title,
               const std::function<void(HWND window)>& work) {
    const std::string name = support::Utf8(title);
    const HWND window = WaitForOwnWindow(title);
    if (window == nullptr) {
        ADD_FAILURE() << "no window \"" << name << "\" came";
        EndModalLoop(modalThread);
        return;
    }
    try {
        work(window);
    } catch (const support::Failure& failure) {
        ADD_FAILURE() << failure.what();
    }
    if (!support::PollUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); })) {
        ADD_FAILURE() << "the window \"" << name << "\" stayed open";
        EndModalLoop(modalThread);
    }
}

// Joins the helper thread however the modal loop ended, then takes back its quit message.
class ModalHelper {
public:
    ModalHelper(const std::wstring& title, const std::function<void(HWND window)>& work)
        : thread_(WorkModal, GetCurrentThreadId(), title, work) {}
    ~ModalHelper() {
        thread_.join();
        TakeBackQuit();
    }
    ModalHelper(const ModalHelper&) = delete;
    ModalHelper& operator=(const ModalHelper&) = delete;

private:
    std::thread thread_;
};

} // namespace

void RunModal(const std::wstring& title, const std::function<void()>& show,
              const std::function<void(HWND window)>& work) {
    const ModalHelper helper(title, work);
    show();
}
