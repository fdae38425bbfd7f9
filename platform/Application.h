#pragma once

#include <exception>
#include <memory>
#include <string>

#include <windows.h>

namespace platform {

class TForm;

// The program's application object: its main window, its message loop and its error box.
class TApplication {
public:
    void Initialize();

    // Makes a form; the first one made becomes the main window, whose end ends the program.
    template <class Form> void CreateForm(std::unique_ptr<Form>& form) {
        form = std::make_unique<Form>();
        if (mainForm_ == nullptr) {
            mainForm_ = form.get();
        }
        form->Create();
    }

    // Shows the main window and handles messages until termination is requested.
    void Run();
    void Terminate();
    TForm* MainForm() const { return mainForm_; }

    // The top-level error box: the application's title, the error icon, "OK", and the
    // exception's message with its full stop.
    void ShowException(const std::exception& error);
    // The window a box should be modal to: the program's active window, if any.
    HWND ActiveWindow() const;
    const std::wstring& Title() const { return title_; }

private:
    TForm* mainForm_ = nullptr;
    std::wstring title_;
};

TApplication& Application();

// The title a program gets from its file: the name without its folder, cut before its first
// ".", with every character after the first in lower case.
std::wstring ApplicationTitle(const std::wstring& executablePath);

} // namespace platform
