#pragma once

#include <initializer_list>
#include <string>
#include <windows.h>

namespace e2e {

// Types keys into window as a user at the keyboard would: window is brought to the front,
// then the keys go down in order and come up in reverse, through the system's input queue
// (SendInput), so that the program sees the key states as well. { VK_SHIFT, VK_TAB } is
// Shift+Tab.
void Type(HWND window, std::initializer_list<WORD> keys);

// Waits until the keyboard focus is on control; what names control in the failure.
void ExpectFocus(HWND window, HWND control, const std::string& what);

} // namespace e2e
