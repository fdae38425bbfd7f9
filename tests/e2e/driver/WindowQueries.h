#pragma once

#include <string>
#include <vector>
#include <windows.h>

namespace e2e {

// The top-level windows that process processId owns, shown or not.
std::vector<HWND> TopLevelWindows(DWORD processId);

// Every window below parent, children and their children.
std::vector<HWND> Descendants(HWND parent);

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);

// The descendants of parent of windowClass, in creation order.
std::vector<HWND> DescendantsOfClass(HWND parent, const std::wstring& windowClass);

// The child of parent of windowClass that shows text; nullptr when there is none.
HWND FindChild(HWND parent, const std::wstring& windowClass, const std::wstring& text);

// The outer rectangle, in screen coordinates.
RECT OuterRect(HWND window);
// The client area, in screen coordinates.
RECT ClientRectOnScreen(HWND window);
// window's outer rectangle in its parent's client coordinates.
RECT RectInParent(HWND window);

// Fails unless window is centred on the primary display: left = (screen width - outer
// width) / 2, top likewise, within slack pixels.
void ExpectCentred(HWND window, const std::string& what, int slack = 0);

// Waits until window's thread has handled the messages sent to it so far.
void WaitUntilHandled(HWND window);

} // namespace e2e
