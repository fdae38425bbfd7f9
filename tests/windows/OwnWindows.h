#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

// Finding and reading the windows this test process shows, from a second thread.

// Under Wine a window needs an X display. Fails, saying so, when there is none to show windows
// on: a test of windows that cannot show them has tested nothing.
testing::AssertionResult CanShowWindows();

// The visible top-level window of this process with exactly this title, or nullptr.
HWND FindOwnWindow(const std::wstring& title);
// Waits for it; nullptr when it does not come.
HWND WaitForOwnWindow(const std::wstring& title);

// Runs show, which shows a modal box or dialog on this thread and returns when it closes, while
// a second thread waits for its window (the visible one of this process titled title) and works
// it with work. The test fails, and the modal loop is ended so that the test goes on, when the
// window does not come, when work fails with support::Failure, or when the window is still
// open a while after work.
void RunModal(const std::wstring& title, const std::function<void()>& show,
              const std::function<void(HWND window)>& work);
