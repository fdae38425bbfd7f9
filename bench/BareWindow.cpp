// A bare Win32 window made as the installer's is, and nothing more: the same compiler, flags
// and manifest, the same font, a label and two plain buttons on a dialog frame, centred on the
// screen. The benchmark sets its start-up beside the installer's.
#include <windows.h>

#include "platform/drawing/Gdi.h"

namespace {

constexpr wchar_t ClassName[] = L"BareWindow";
// The installer's client area and controls at 96 dpi.
constexpr int ClientWidth = 427;
constexpr int ClientHeight = 124;

int Scaled(int pixels) {
    const platform::ReleasedDC screen = platform::ClientDC(nullptr);
    return MulDiv(pixels, GetDeviceCaps(screen.Get(), LOGPIXELSY), 96);
}

platform::Font MakeFont(int weight) {
    return platform::Font(CreateFontW(
        Scaled(-12), 0, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"ＭＳ Ｐゴシック"));
}

void AddControl(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style,
                RECT design, HFONT font) {
    const HWND control =
        CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, Scaled(design.left),
                        Scaled(design.top), Scaled(design.right), Scaled(design.bottom), parent,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The label in bold, the buttons in the plain font, as in the installer.
HWND MakeWindow(HFONT font, HFONT boldFont) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
    RECT outer{0, 0, Scaled(ClientWidth), Scaled(ClientHeight)};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const HWND window = CreateWindowExW(
        exStyle, ClassName, L" Orvandale 学習ファイル・インストーラ", style,
        (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
        width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    AddControl(window, L"STATIC", L"【 学習ファイル 】 をインストールします", SS_CENTER,
               {0, 32, 425, 14}, boldFont);
    AddControl(window, L"BUTTON", L"Ｏ Ｋ", BS_PUSHBUTTON | WS_TABSTOP, {88, 72, 120, 33}, font);
    AddControl(window, L"BUTTON", L"終 了", BS_PUSHBUTTON | WS_TABSTOP, {216, 72, 120, 33}, font);
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const platform::Font font = MakeFont(FW_NORMAL);
    const platform::Font boldFont = MakeFont(FW_BOLD);
    const HWND window = MakeWindow(font.Get(), boldFont.Get());
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
