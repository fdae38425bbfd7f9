#include "platform/controls/Form.h"

#include "platform/base/Error.h"
#include "platform/controls/Button.h"
#include "platform/controls/FormResource.h"
#include "platform/controls/Label.h"
#include "platform/drawing/Screen.h"
#include "platform/skin/SkinProvider.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

constexpr DWORD FormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;

Font MakeFont(const TFormLayout& layout, int weight) {
    const std::wstring face = WideFromShiftJis(layout.FontName);
    return Font(CreateFontW(Scaled(layout.FontHeight), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                            static_cast<DWORD>(layout.FontCharset), OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                            face.c_str()));
}

void RegisterFormClass(const std::wstring& className, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &windowClass)) {
        return;
    }
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    // The small icon (title bar, taskbar) at its own size, shared as LoadIconW's is: left out,
    // RegisterClassExW would make one from the large icon, at three times the cost.
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.lpszClassName = className.c_str();
    if (RegisterClassExW(&windowClass) == 0) {
        throw SystemError("Cannot register window class", GetLastError());
    }
}

// A dialog frame has no use for sizing, minimising or maximising.
void TrimSystemMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        DeleteMenu(menu, command, MF_BYCOMMAND);
    }
}

// Controls are numbered in the order the layout stores them, from above the command ids the
// dialog manager sends (IDOK, IDCANCEL, ...), which no control of a form stands for.
constexpr int FirstControlId = 100;

int ControlId(const TFormLayout& layout, const TControlLayout& control) {
    return static_cast<int>(&control - layout.Controls.data()) + FirstControlId;
}

} // namespace

TForm::TForm(const wchar_t* layoutResource) : layout_(LoadFormLayout(layoutResource)) {}

TForm::~TForm() = default;

void TFormDeleter::operator()(TForm* form) const {
    form->window_.Close();
    delete form;
}

void TForm::Create() {
    CreateFormWindow();
    Loaded();
    if (OnCreate) {
        try {
            OnCreate();
        } catch (const std::exception& error) {
            ReportException(error);
        }
    }
}

void TForm::ReportException(const std::exception& error) const {
    if (!OnException) {
        std::terminate();
    }
    OnException(error);
}

void TForm::CreateFormWindow() {
    const std::wstring className = WideFromShiftJis(layout_.ClassName);
    RegisterFormClass(className, &TForm::WindowProc);
    font_ = MakeFont(layout_, FW_NORMAL);
    boldFont_ = MakeFont(layout_, FW_BOLD);

    RECT outer{0, 0, Scaled(layout_.ClientWidth), Scaled(layout_.ClientHeight)};
    AdjustWindowRectEx(&outer, FormStyle, FALSE, FormExStyle);
    const HWND window = CreateWindowExW(
        FormExStyle, className.c_str(), WideFromShiftJis(layout_.Caption).c_str(), FormStyle,
        layout_.Left, layout_.Top, outer.right - outer.left, outer.bottom - outer.top, nullptr,
        nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        throw SystemError("Cannot create window", GetLastError());
    }
    window_ = WindowHandle(window);
    TrimSystemMenu(window);
}

void TForm::CreateControl(TsLabel& label, std::string_view name) {
    const TControlLayout& control = layout_.Control(name, FORM_LABEL);
    label.Alignment = (control.Options & FORM_CENTERED) ? DT_CENTER : DT_LEFT;
    label.WordWrap = (control.Options & FORM_WORD_WRAP) != 0;
    label.FontColor = control.FontColor;
    if (const auto& bounds = control.TwoLineBounds) {
        const int left = Scaled(bounds->Left);
        const int top = Scaled(bounds->Top);
        label.TwoLineBounds =
            RECT{left, top, left + Scaled(bounds->Width), top + Scaled(bounds->Height)};
    }
    const HFONT font = (control.Options & FORM_BOLD) ? boldFont_.Get() : font_.Get();
    label.Create(ArgsOfControl(control, font));
}

void TForm::CreateControl(TsButton& button, std::string_view name) {
    const TControlLayout& control = layout_.Control(name, FORM_BUTTON);
    button.Default = (control.Options & FORM_DEFAULT) != 0;
    TControlArgs args = ArgsOfControl(control, font_.Get());
    // Tells the form when the button takes the focus.
    args.Style |= BS_NOTIFY;
    button.Create(args);
    if (button.Default) {
        keyboard_.DefaultButton = &button;
    }
    if (control.Options & FORM_CANCEL) {
        keyboard_.CancelButton = &button;
    }
}

TControlArgs TForm::ArgsOfControl(const TControlLayout& control, HFONT font) const {
    TControlArgs args;
    args.Parent = Handle();
    args.Id = ControlId(layout_, control);
    args.Text = control.Caption;
    args.Left = Scaled(control.Left);
    args.Top = Scaled(control.Top);
    args.Width = Scaled(control.Width);
    args.Height = Scaled(control.Height);
    args.Font = font;
    args.Style = (control.Options & FORM_TAB_STOP) ? WS_TABSTOP : 0;
    return args;
}

void TForm::SetSkinProvider(TsSkinProvider& provider) {
    skinProvider_ = &provider;
    provider.Attach(Handle());
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::Width() const {
    RECT outer;
    GetWindowRect(Handle(), &outer);
    return outer.right - outer.left;
}

int TForm::Height() const {
    RECT outer;
    GetWindowRect(Handle(), &outer);
    return outer.bottom - outer.top;
}

void TForm::SetPosition(int left, int top) {
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
}

void TForm::Close() {
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

bool TForm::DialogMessage(MSG& message) {
    return keyboard_.DialogMessage(Handle(), message);
}

LRESULT TForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE && clicking_) {
        closeWanted_ = true;
        return 0;
    }
    if (message == WM_QUERYENDSESSION && sessionEndBlocks_ > 0) {
        return FALSE;
    }
    if (skinProvider_ != nullptr) {
        if (const auto result = skinProvider_->Filter(Handle(), message, wParam, lParam)) {
            return *result;
        }
    }
    if (const auto result = keyboard_.Filter(Handle(), message, wParam, lParam)) {
        return *result;
    }
    if (const auto result = ReflectToControl(message, wParam, lParam)) {
        return *result;
    }
    switch (message) {
    case WM_DESTROY:
        if (OnDestroy) {
            OnDestroy();
        }
        return 0;
    case WM_NCDESTROY:
        window_.Release();
        break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr || form->Handle() != window) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // A button's click, or Escape from the dialog manager.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        return form->HandleClick(message, wParam, lParam);
    }
    return form->Dispatch(message, wParam, lParam);
}

LRESULT TForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        ReportException(error);
        return 0;
    }
}

LRESULT TForm::HandleClick(UINT message, WPARAM wParam, LPARAM lParam) {
    if (clicking_) {
        return 0;
    }
    clicking_ = true;
    const LRESULT result = Dispatch(message, wParam, lParam);
    clicking_ = false;
    if (closeWanted_) {
        closeWanted_ = false;
        Close();
    }
    return result;
}

} // namespace platform
