// What the installer does without a marker beside it, and nothing more: a program built with
// the same compiler, flags and manifest that shows the same error box, with the same title and
// text (the message and its hint, from the installer's own code), as the system draws it:
// MessageBoxW, no skin, as the bare window is a window without one. The benchmark sets the
// installer's start without a marker beside it.
#include <windows.h>

#include "core/FailureHints.h"
#include "core/InstallerMessages.h"
#include "platform/base/ExceptionText.h"
#include "platform/text/Encoding.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring text = platform::WideFromShiftJis(
        platform::WithHint(core::NoMarkerMessage(), core::NoMarkerHint()));
    MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONERROR);
    return 0;
}
