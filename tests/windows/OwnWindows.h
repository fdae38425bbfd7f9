#pragma once

#include <functional>
#include <string>

#include <windows.h>

// Finding and reading the windows this test process shows, from a second thread.

// Under Wine a window needs an X display: false when there is none to show windows on.
bool CanShowWindows();

// Polls condition until it holds, for ten seconds at most.
bool WaitFor(const std::function<bool()>& condition);

// The visible top-level window of this process with exactly this title, or nullptr.
HWND FindOwnWindow(const std::wstring& title);
// Waits for it; nullptr when it does not come.
HWND WaitForOwnWindow(const std::wstring& title);
