#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "platform/drawing/Gdi.h"

namespace platform {

class TsSkinManager;

// Skins a top-level window from one skin section: its frame, title bar and close box, its
// background, and the background behind its labels. The window's procedure passes every
// message to Filter first.
class TsSkinProvider {
public:
    TsSkinManager* SkinManager = nullptr;
    std::string SkinSection;

    // Prepares window for skinning; Windows' own frame drawing is switched off where it has one.
    void Attach(HWND window);
    // The result of a message the provider handled, or nothing for the window's own handling.
    std::optional<LRESULT> Filter(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void PaintNonClient(HWND window);
    LRESULT ChildBackground(HWND window, HDC dc, HWND child);

    Font captionFont_;
    bool active_ = true;
    bool closePressed_ = false;
};

} // namespace platform
