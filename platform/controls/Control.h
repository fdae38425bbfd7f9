#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "platform/drawing/WindowHandle.h"

namespace platform {

// Where and how a control is made: bounds in pixels, text as Shift-JIS bytes.
struct TControlArgs {
    HWND Parent = nullptr;
    int Id = 0;
    std::string Text;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    HFONT Font = nullptr;
    DWORD Style = 0;
};

// A child window of a standard class that its parent tells about drawing and commands.
class TControl {
public:
    TControl() = default;
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    HWND Handle() const { return window_.Get(); }
    // The window text, which is what the control shows.
    std::string Caption() const;
    virtual void SetCaption(const std::string& text);

    virtual void Draw(const DRAWITEMSTRUCT&) {}
    virtual void Command(WORD) {}

protected:
    void CreateChild(const wchar_t* className, const TControlArgs& args);

private:
    WindowHandle window_;
};

// Passes WM_DRAWITEM and WM_COMMAND from a parent's window procedure to the control they are
// about. Nothing for other messages or for windows that are no TControl.
std::optional<LRESULT> ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform
