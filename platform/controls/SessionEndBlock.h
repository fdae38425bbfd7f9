#pragma once

#include <string>

#include <windows.h>

namespace platform {

class TForm;

// The calls of the system that give Windows the reason and take it back. Wine 8 has neither (they
// fail with ERROR_CALL_NOT_IMPLEMENTED); tests give ones that answer as Windows does.
struct TShutdownReasonCalls {
    BOOL(WINAPI* create)(HWND window, LPCWSTR reason) = ShutdownBlockReasonCreate;
    BOOL(WINAPI* destroy)(HWND window) = ShutdownBlockReasonDestroy;
};

// Keeps the session from ending, for as long as it lives, while something runs that must not be
// cut off: the form answers WM_QUERYENDSESSION with FALSE, and Windows is told why
// (ShutdownBlockReasonCreate), which its shutdown screen shows beside the window's title until
// the user goes on or cancels. Made and ended on the form's own thread, as the system asks.
// Where the system keeps no reason (Wine), the form still answers FALSE.
class TSessionEndBlock {
public:
    // reason: a short sentence in the user's language, Shift-JIS.
    TSessionEndBlock(TForm& form, const std::string& reason,
                     const TShutdownReasonCalls& calls = {});
    ~TSessionEndBlock();
    TSessionEndBlock(const TSessionEndBlock&) = delete;
    TSessionEndBlock& operator=(const TSessionEndBlock&) = delete;

private:
    TForm& form_;
    TShutdownReasonCalls calls_;
    bool reasonGiven_;
};

} // namespace platform
