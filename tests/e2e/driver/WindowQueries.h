#pragma once

#include <string>
#include <windows.h>

#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace e2e {

// Reading and finding windows, as every test program does.
using support::ClassName;
using support::Descendants;
using support::DescendantsOfClass;
using support::FindChild;
using support::FocusOf;
using support::TopLevelWindows;
using support::WindowText;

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
