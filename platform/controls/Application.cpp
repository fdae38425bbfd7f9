#include "platform/controls/Application.h"

#include "platform/base/ExceptionText.h"
#include "platform/process/ExecutableFolder.h"
#include "platform/text/Encoding.h"

namespace platform {

TApplication& Application() {
    static TApplication application;
    return application;
}

std::wstring ApplicationTitle(const std::wstring& executablePath) {
    std::wstring title = executablePath.substr(executablePath.find_last_of(L'\\') + 1);
    title = title.substr(0, title.find(L'.'));
    if (title.size() > 1) {
        CharLowerBuffW(title.data() + 1, static_cast<DWORD>(title.size() - 1));
    }
    return title;
}

void TApplication::Initialize() {
    title_ = ApplicationTitle(ExecutablePath());
}

void TApplication::Run() {
    if (mainForm_ != nullptr && mainForm_->Handle() != nullptr) {
        mainForm_->Show();
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (DialogMessage(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool TApplication::DialogMessage(MSG& message) {
    return mainForm_ != nullptr && mainForm_->DialogMessage(message);
}

void TApplication::Terminate() {
    PostQuitMessage(0);
}

HWND TApplication::ActiveWindow() const {
    const HWND active = GetActiveWindow();
    if (active != nullptr) {
        return active;
    }
    if (mainForm_ != nullptr && IsWindowVisible(mainForm_->Handle())) {
        return mainForm_->Handle();
    }
    return nullptr;
}

void TApplication::ShowException(const std::exception& error) {
    const std::string message = ExceptionText(error.what());
    const std::wstring text =
        WideFromShiftJis(ExceptionHint ? WithHint(message, ExceptionHint(error)) : message);
    const HWND owner = ActiveWindow();
    MessageBoxW(owner, text.c_str(), title_.c_str(),
                MB_OK | MB_ICONERROR | (owner == nullptr ? MB_TASKMODAL : 0));
}

} // namespace platform
