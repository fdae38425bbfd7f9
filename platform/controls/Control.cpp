#include "platform/controls/Control.h"

#include "platform/base/Error.h"
#include "platform/drawing/WindowText.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

TControl* ControlOf(HWND window) {
    return window != nullptr ? reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA))
                             : nullptr;
}

} // namespace

TControl::~TControl() {
    if (Handle() != nullptr && IsWindow(Handle())) {
        SetWindowLongPtrW(Handle(), GWLP_USERDATA, 0);
    }
}

std::string TControl::Caption() const {
    return ShiftJisFromWide(WindowText(Handle()));
}

void TControl::SetCaption(const std::string& text) {
    SetWindowTextW(Handle(), WideFromShiftJis(text).c_str());
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TControl::CreateChild(const wchar_t* className, const TControlArgs& args) {
    const HWND window = CreateWindowExW(
        0, className, WideFromShiftJis(args.Text).c_str(), WS_CHILD | WS_VISIBLE | args.Style,
        args.Left, args.Top, args.Width, args.Height, args.Parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.Id)), nullptr, nullptr);
    if (window == nullptr) {
        throw SystemError("Cannot create window", GetLastError());
    }
    window_ = WindowHandle(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(args.Font), FALSE);
}

std::optional<LRESULT> ReflectToControl(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (TControl* control = ControlOf(item.hwndItem)) {
            control->Draw(item);
            return TRUE;
        }
    }
    if (message == WM_COMMAND && lParam != 0) {
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            control->Command(HIWORD(wParam));
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace platform
