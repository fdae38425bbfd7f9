#pragma once

#include <exception>
#include <functional>
#include <string>

#include <windows.h>

#include "platform/controls/Form.h"

namespace platform {

// The program's application object: its main window, its message loop and its error box.
class TApplication {
public:
    void Initialize();

    // Makes a form whose errors go to the error box; the first one made becomes the main
    // window, whose end ends the program.
    template <class Form> void CreateForm(TFormOwner<Form>& form) {
        form.reset(new Form());
        form->OnException = [this](const std::exception& error) { ShowException(error); };
        if (mainForm_ == nullptr) {
            mainForm_ = form.get();
            form->OnDestroy = [this] { Terminate(); };
        }
        form->Create();
    }

    // Shows the main window and handles messages until termination is requested.
    void Run();
    // Handles a message taken from the queue as the main window's keyboard does (Tab, Enter,
    // Escape), dispatching it; false for a message that is to be dispatched as any other.
    bool DialogMessage(MSG& message);
    void Terminate();

    // The top-level error box: the application's title, the error icon, "OK", and the
    // exception's message with its full stop; below it, after a blank line, what ExceptionHint
    // gives for the exception (Shift-JIS), if it is set.
    void ShowException(const std::exception& error);
    std::function<std::string(const std::exception&)> ExceptionHint;
    // The window a box should be modal to: the program's active window, if any.
    HWND ActiveWindow() const;

private:
    TForm* mainForm_ = nullptr;
    std::wstring title_;
};

TApplication& Application();

// The title a program gets from its file: the name without its folder, cut before its first
// ".", with every character after the first in lower case.
std::wstring ApplicationTitle(const std::wstring& executablePath);

} // namespace platform
