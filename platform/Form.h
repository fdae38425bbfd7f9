#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <windows.h>

#include "platform/FormKeyboard.h"
#include "platform/FormLayout.h"
#include "platform/Gdi.h"
#include "platform/WindowHandle.h"

namespace platform {

class TsButton;
class TsLabel;
class TsSkinProvider;

// A fixed-size window with a dialog frame, a title bar with the system menu and the close box,
// built from its stored layout. Derived forms make their controls in Loaded.
class TForm {
public:
    explicit TForm(const wchar_t* layoutResource);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Makes the window (hidden), then its controls (Loaded), then runs OnCreate. An exception
    // from OnCreate goes to the application's error box, and creation goes on.
    void Create();

    std::function<void()> OnCreate;

    HWND Handle() const { return window_.Get(); }
    // The outer size, frame included, in pixels.
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void Show();
    void Close();
    // Handles a message from the queue for the form or its controls as a dialog's keyboard
    // would (Tab, Enter, Escape), dispatching it; false for other windows' messages.
    bool DialogMessage(MSG& message);

protected:
    virtual void Loaded() {}
    // Destroys the window now. A derived form calls it from its destructor, so that the
    // window's last messages still find the members that skin and fill it.
    void DestroyHandle() { window_.Close(); }
    const TFormLayout& Layout() const { return layout_; }
    // Make a control stored in the layout under name, in the form's font, scaled.
    void CreateControl(TsLabel& label, std::string_view name);
    void CreateControl(TsButton& button, std::string_view name);
    // Skins the window from now on.
    void SetSkinProvider(TsSkinProvider& provider);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFormWindow();
    void SetPosition(int left, int top);

    TFormLayout layout_;
    WindowHandle window_;
    Font font_;
    Font boldFont_;
    Brush colorBrush_;
    TsSkinProvider* skinProvider_ = nullptr;
    TFormKeyboard keyboard_;
};

} // namespace platform
