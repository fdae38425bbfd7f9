#pragma once

#include <string>

namespace platform {

class TForm;

// Keeps the session from ending, for as long as it lives, while something runs that must not be
// cut off: the form answers WM_QUERYENDSESSION with FALSE, and Windows is told why
// (ShutdownBlockReasonCreate), which its shutdown screen shows beside the window's title until
// the user goes on or cancels. Made and ended on the form's own thread, as the system asks.
// Where the system keeps no reason (Wine), the form still answers FALSE.
class TSessionEndBlock {
public:
    // reason: a short sentence in the user's language, Shift-JIS.
    TSessionEndBlock(TForm& form, const std::string& reason);
    ~TSessionEndBlock();
    TSessionEndBlock(const TSessionEndBlock&) = delete;
    TSessionEndBlock& operator=(const TSessionEndBlock&) = delete;

private:
    TForm& form_;
    bool reasonGiven_;
};

} // namespace platform
