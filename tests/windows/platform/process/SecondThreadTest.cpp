// Work run on a second thread while this one waits for it handling its window's messages: the
// work runs elsewhere, what it throws comes back as it was thrown, a message sent to this
// thread's window meanwhile is answered (the window does not hang), and the messages taken
// from the queue go to the dialog's keyboard first.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/drawing/WindowHandle.h"
#include "platform/process/SecondThread.h"
#include "tests/windows/OwnWindows.h"

namespace {

using platform::ErrorCause;
using platform::RunOnSecondThread;

// A message-only window of this thread that counts the WM_APP messages it is given and answers
// WM_USER with 42.
struct CountingWindow {
    static inline int appMessages = 0;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            ++appMessages;
            return 0;
        }
        if (message == WM_USER) {
            return 42;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    platform::WindowHandle window;

    CountingWindow() {
        appMessages = 0;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SecondThreadTestWindow";
        RegisterClassExW(&windowClass);
        window = platform::WindowHandle(CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0,
                                                        0, 0, HWND_MESSAGE, nullptr,
                                                        GetModuleHandleW(nullptr), nullptr));
    }
};

TEST(SecondThreadTest, WorkRunsOnAnotherThreadAndWhatItMakesIsThereAfterwards) {
    const DWORD waiting = GetCurrentThreadId();
    DWORD worker = 0;
    std::string made;
    RunOnSecondThread([&] {
        worker = GetCurrentThreadId();
        made = "made on the second thread";
    });
    EXPECT_NE(worker, 0u);
    EXPECT_NE(worker, waiting);
    EXPECT_EQ(made, "made on the second thread");
}

// What work, run on a second thread, threw, caught here as Exception; nothing when it threw
// nothing or something else.
template <class Exception> std::optional<Exception> CaughtAs(const std::function<void()>& work) {
    try {
        RunOnSecondThread(work);
    } catch (const Exception& error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

TEST(SecondThreadTest, WhatTheWorkThrowsIsThrownHereAsItWasThrown) {
    const auto error = CaughtAs<platform::Error>(
        [] { throw platform::Error("Cannot open file C:\\list.txt", ErrorCause::Busy, 32); });
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(error->what(), "Cannot open file C:\\list.txt");
    EXPECT_EQ(error->Cause(), ErrorCause::Busy);
    EXPECT_EQ(error->SystemCode(), 32u);

    const auto inOut =
        CaughtAs<platform::InOutError>([] { throw platform::InOutError(ERROR_ACCESS_DENIED); });
    ASSERT_TRUE(inOut.has_value());
    EXPECT_STREQ(inOut->what(), "File access denied");

    const auto library =
        CaughtAs<std::length_error>([] { throw std::length_error("basic_string::_M_create"); });
    ASSERT_TRUE(library.has_value());
    EXPECT_STREQ(library->what(), "basic_string::_M_create");
}

TEST(SecondThreadTest, AMessageSentToThisThreadsWindowIsAnsweredWhileTheWorkRuns) {
    ASSERT_TRUE(CanShowWindows());
    const CountingWindow counting;
    ASSERT_NE(counting.window.Get(), nullptr);
    const HWND window = counting.window.Get();
    DWORD_PTR answer = 0;
    bool answered = false;
    // A thread that answered no message while it waits would let this send time out.
    RunOnSecondThread([window, &answer, &answered] {
        answered = SendMessageTimeoutW(window, WM_USER, 0, 0, SMTO_NORMAL, 5000, &answer) != 0;
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, 42u);
}

TEST(SecondThreadTest, MessagesFromTheQueueGoToTheDialogsKeyboardFirst) {
    ASSERT_TRUE(CanShowWindows());
    const CountingWindow counting;
    ASSERT_NE(counting.window.Get(), nullptr);
    const HWND window = counting.window.Get();
    const platform::KernelHandle taken(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    int offered = 0;
    // The keyboard takes the first WM_APP and leaves the second to the window.
    const platform::DialogMessageFunction keyboard = [&](MSG& message) {
        if (message.message != WM_APP) {
            return false;
        }
        ++offered;
        if (offered == 1) {
            return true;
        }
        SetEvent(taken.Get());
        return false;
    };
    const HANDLE event = taken.Get();
    RunOnSecondThread(
        [window, event] {
            PostMessageW(window, WM_APP, 0, 0);
            PostMessageW(window, WM_APP, 0, 0);
            // Until both have been taken from the queue, so that the wait sees them.
            WaitForSingleObject(event, 5000);
        },
        keyboard);
    EXPECT_EQ(offered, 2);
    // The second was dispatched, once the keyboard left it; the first never reached the window.
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&left);
    }
    EXPECT_EQ(CountingWindow::appMessages, 1);
}

} // namespace
