#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string_view>

#include <windows.h>

#include "platform/controls/FormKeyboard.h"
#include "platform/controls/FormLayout.h"
#include "platform/drawing/Gdi.h"
#include "platform/drawing/WindowHandle.h"

namespace platform {

struct TControlArgs;
class TsButton;
class TsCheckBox;
class TsComboBox;
class TsEdit;
class TsFieldLabel;
class TsLabel;
class TsSkinProvider;

// A fixed-size window with a dialog frame, a title bar with the system menu and the close box,
// built from its stored layout. Derived forms make their controls in Loaded.
//
// One click at a time: while the handler of a click runs, its error box included, the form's
// buttons do nothing, and a close asked for meanwhile (the close box, Alt+F4, the quit button)
// waits for the handler to end. A handler that waits handles the window's messages meanwhile
// (platform::RunOffWindowThread, platform::WaitHandlingMessages), so a click, a key or a close
// can come then: Tab moves the focus, and a button pressed with Enter, Space or Escape does
// nothing, as a click does.
//
// While a TSessionEndBlock lives, the form refuses to let the session end (WM_QUERYENDSESSION).
//
// A form goes through TFormDeleter (TFormOwner), which destroys its window first, while the
// members of the derived form that the window's last messages reach are still there.
class TForm {
public:
    explicit TForm(const wchar_t* layoutResource);
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Makes the window (hidden), then its controls (Loaded), then runs OnCreate. An exception
    // from OnCreate goes to OnException, and creation goes on.
    void Create();

    std::function<void()> OnCreate;
    // Where an exception that leaves a handler or a message of the form goes. Handed to the
    // form by whoever makes it; without one, such an exception ends the program.
    std::function<void(const std::exception&)> OnException;
    // Runs when the form's window has gone.
    std::function<void()> OnDestroy;

    HWND Handle() const { return window_.Get(); }
    // The outer size, frame included, in pixels.
    int Width() const;
    int Height() const;
    // Moves the window's top left corner to left, top on the screen, its size kept.
    void SetPosition(int left, int top);
    void Show();
    void Close();
    // Handles a message from the queue for the form or its controls as a dialog's keyboard
    // would (Tab, Enter, Escape), dispatching it; false for other windows' messages.
    bool DialogMessage(MSG& message);

protected:
    virtual ~TForm();
    virtual void Loaded() {}
    // Make a control stored in the layout under name, in the form's font, scaled. Fails with
    // "Form has no control %s", or "Form control %s is not a label" (not a button) when the layout
    // stores a control of another kind under name.
    void CreateControl(TsLabel& label, std::string_view name);
    void CreateControl(TsButton& button, std::string_view name);
    void CreateControl(TsEdit& edit, std::string_view name);
    void CreateControl(TsComboBox& comboBox, std::string_view name);
    void CreateControl(TsCheckBox& checkBox, std::string_view name);
    void CreateControl(TsFieldLabel& label, std::string_view name);
    // The control stored in the layout under name, which must be of kind (CreateControl's
    // failures), and the arguments that make it in its place, scaled, in font.
    const TControlLayout& StoredControl(std::string_view name, int kind) const {
        return layout_.Control(name, kind);
    }
    TControlArgs ArgsOfControl(const TControlLayout& control, HFONT font) const;
    // Skins the window from now on.
    void SetSkinProvider(TsSkinProvider& provider);

private:
    friend struct TFormDeleter;
    friend class TSessionEndBlock;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleClick(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFormWindow();
    void ReportException(const std::exception& error) const;

    TFormLayout layout_;
    WindowHandle window_;
    Font font_;
    Font boldFont_;
    TsSkinProvider* skinProvider_ = nullptr;
    TFormKeyboard keyboard_;
    bool clicking_ = false;
    bool closeWanted_ = false;
    // How many TSessionEndBlock keep the session from ending now.
    int sessionEndBlocks_ = 0;
};

// Deletes a form: its window first, then the form with its members.
struct TFormDeleter {
    void operator()(TForm* form) const;
};

// Owns a form of class Form.
template <class Form> using TFormOwner = std::unique_ptr<Form, TFormDeleter>;

} // namespace platform
