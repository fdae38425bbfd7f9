#include "platform/dialogs/MessageDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <windows.h>

#include "platform/base/Error.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/drawing/Gdi.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/SystemFonts.h"
#include "platform/skin/SkinManager.h"
#include "platform/skin/SkinProvider.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

constexpr DWORD BoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD BoxExStyle = WS_EX_DLGMODALFRAME;

struct TButtonKind {
    int Id;
    const char* Caption;
};

TButtonKind KindOf(TMsgDlgButton button) {
    switch (button) {
    case TMsgDlgButton::Yes:
        return {IDYES, "&Yes"};
    case TMsgDlgButton::OK:
        return {IDOK, "OK"};
    case TMsgDlgButton::Cancel:
        break;
    }
    return {IDCANCEL, "Cancel"};
}

TModalResult ResultOf(INT_PTR id) {
    return id == IDYES ? TModalResult::Yes : id == IDOK ? TModalResult::OK : TModalResult::Cancel;
}

// An empty dialog template with a title: the box makes its controls itself, in pixels.
std::vector<WORD> BoxTemplate(const std::wstring& title) {
    DLGTEMPLATE header{};
    header.style = BoxStyle;
    header.dwExtendedStyle = BoxExStyle;
    std::vector<WORD> words(sizeof(header) / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof(header));
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    words.insert(words.end(), title.begin(), title.end());
    words.push_back(0);
    return words;
}

// One box while it is open.
class TMessageBox {
public:
    TMessageBox(const std::string& text, TMsgDlgType type,
                const std::vector<TMsgDlgButton>& buttons)
        : text_(text), type_(type), kinds_(buttons.size()) {
        std::transform(buttons.begin(), buttons.end(), kinds_.begin(), KindOf);
        skin_.SkinManager = DefaultSkinManager();
        skin_.SkinSection = "DIALOG";
    }

    INT_PTR Show() {
        const std::wstring title = type_ == TMsgDlgType::Error ? L"Error" : L"Information";
        const std::vector<WORD> dialog = BoxTemplate(title);
        const INT_PTR result = DialogBoxIndirectParamW(
            GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialog.data()),
            Application().ActiveWindow(), &TMessageBox::DialogProc, reinterpret_cast<LPARAM>(this));
        if (result == -1) {
            throw SystemError("Cannot show message box", GetLastError());
        }
        return result;
    }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        }
        auto* box = reinterpret_cast<TMessageBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (box == nullptr) {
            return FALSE;
        }
        try {
            return box->HandleMessage(dialog, message, wParam, lParam);
        } catch (const std::exception& error) {
            Application().ShowException(error);
            return FALSE;
        }
    }

    INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            Build(dialog);
            return FALSE;
        }
        if (skin_.SkinManager != nullptr) {
            if (const auto result = skin_.Filter(dialog, message, wParam, lParam)) {
                if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
                    return static_cast<INT_PTR>(*result);
                }
                SetWindowLongPtrW(dialog, DWLP_MSGRESULT, *result);
                return TRUE;
            }
        }
        if (const auto result = ReflectToControl(message, wParam, lParam)) {
            return TRUE;
        }
        if (message == WM_COMMAND && lParam == 0 && HIWORD(wParam) == BN_CLICKED) {
            // Escape and the close box arrive as IDCANCEL; Enter as the default button's id.
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    }

    void Build(HWND dialog) {
        if (skin_.SkinManager != nullptr) {
            skin_.Attach(dialog);
        }
        font_ = MessageFont();
        const int margin = Scaled(10);
        const int gap = Scaled(8);
        const int buttonWidth = Scaled(75);
        const int buttonHeight = Scaled(25);
        const int iconSize = GetSystemMetrics(SM_CXICON);
        const SIZE textSize = TsLabel::WrappedTextSize(font_.Get(), text_, ScreenWidth() / 2);

        const int rowHeight = std::max<int>(iconSize, textSize.cy);
        const int buttonsWidth = static_cast<int>(kinds_.size()) * (buttonWidth + gap) - gap;
        const int clientWidth = std::max<int>(margin + iconSize + gap + textSize.cx + margin,
                                              buttonsWidth + 2 * margin);
        const int buttonsTop = margin + rowHeight + margin;
        const int clientHeight = buttonsTop + buttonHeight + margin;

        icon_ = WindowHandle(CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON,
                                             margin, margin, iconSize, iconSize, dialog, nullptr,
                                             nullptr, nullptr));
        const wchar_t* icon = type_ == TMsgDlgType::Error ? IDI_ERROR : IDI_INFORMATION;
        SendMessageW(icon_.Get(), STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)),
                     0);

        label_.WordWrap = true;
        label_.FontColor = skin_.SkinManager != nullptr
                               ? skin_.SkinManager->Section("DIALOG").Color("FontColor")
                               : GetSysColor(COLOR_WINDOWTEXT);
        label_.Create({dialog, 0xFFFF, text_, margin + iconSize + gap,
                       margin + (rowHeight - textSize.cy) / 2, textSize.cx, textSize.cy,
                       font_.Get(), 0});

        int left = (clientWidth - buttonsWidth) / 2;
        for (const TButtonKind& kind : kinds_) {
            auto& button = *buttons_.emplace_back(std::make_unique<TsButton>());
            button.SkinData.SkinManager = skin_.SkinManager;
            button.Default = &kind == &kinds_.front();
            button.OnClick = [dialog, id = kind.Id] { EndDialog(dialog, id); };
            button.Create({dialog, kind.Id, kind.Caption, left, buttonsTop, buttonWidth,
                           buttonHeight, font_.Get(), WS_TABSTOP});
            left += buttonWidth + gap;
        }
        SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(kinds_.front().Id), 0);
        SetFocus(buttons_.front()->Handle());

        RECT outer{0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&outer, BoxStyle, FALSE, BoxExStyle);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        SetWindowPos(dialog, nullptr, (ScreenWidth() - width) / 2, (ScreenHeight() - height) / 2,
                     width, height, SWP_NOZORDER | SWP_FRAMECHANGED);
    }

    std::string text_;
    TMsgDlgType type_;
    std::vector<TButtonKind> kinds_;
    TsSkinProvider skin_;
    Font font_;
    WindowHandle icon_;
    TsLabel label_;
    std::vector<std::unique_ptr<TsButton>> buttons_;
};

} // namespace

TModalResult MessageDlg(const std::string& text, TMsgDlgType type,
                        const std::vector<TMsgDlgButton>& buttons, int) {
    TMessageBox box(text, type, buttons);
    return ResultOf(box.Show());
}

} // namespace platform
