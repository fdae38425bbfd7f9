#pragma once

#include <functional>
#include <string>

#include <windows.h>

// Finding and reading the windows this test process shows, from a second thread.

// Under Wine a window needs an X display: false when there is none to show windows on.
bool CanShowWindows();

// Polls condition until it holds, for ten seconds at most.
bool WaitFor(const std::function<bool()>& condition);

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);

// The visible top-level window of this process with exactly this title, or nullptr.
HWND FindOwnWindow(const std::wstring& title);
// Waits for it; nullptr when it does not come.
HWND WaitForOwnWindow(const std::wstring& title);

// The child window of parent of this class and with this text, nullptr when there is none.
HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text);
