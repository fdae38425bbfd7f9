#pragma once

#include <string>
#include <windows.h>

namespace support {

// Clicks button as a user would. Posted: the click may open a modal box, which would hold a
// sent message until the box closed.
void Click(HWND button);

// Clicks the button of window that shows caption, once it is there and enabled. Fails with
// Failure "timed out waiting for the button ... enabled in ..." when it does not come within
// PatientWait.
void Click(HWND window, const std::wstring& caption);

} // namespace support
