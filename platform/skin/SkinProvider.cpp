#include "platform/skin/SkinProvider.h"

#include "platform/drawing/Paint.h"
#include "platform/drawing/SystemFonts.h"
#include "platform/drawing/WindowText.h"
#include "platform/process/SystemLibrary.h"
#include "platform/skin/SkinManager.h"

namespace platform {

namespace {

// The frame and title bar around window's client area, in window coordinates.
struct TFrameGeometry {
    int Width;
    int Height;
    RECT Client;
    RECT Caption;
    RECT CloseBox;
};

TFrameGeometry FrameGeometry(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    TFrameGeometry frame{};
    frame.Width = outer.right - outer.left;
    frame.Height = outer.bottom - outer.top;
    frame.Client = {origin.x - outer.left, origin.y - outer.top,
                    origin.x - outer.left + client.right, origin.y - outer.top + client.bottom};
    const int side = frame.Client.left;
    const int bottom = frame.Height - frame.Client.bottom;
    frame.Caption = {side, bottom, frame.Width - side, frame.Client.top};
    // Where the default hit test puts the close box: the caption's last SM_CXSIZE pixels.
    const int size = GetSystemMetrics(SM_CXSIZE);
    frame.CloseBox = {frame.Caption.right - size + 1, frame.Caption.top + 2,
                      frame.Caption.right - 2, frame.Caption.bottom - 2};
    return frame;
}

void DrawCross(HDC dc, const RECT& box, COLORREF colour) {
    const int inset = (box.bottom - box.top) / 4;
    const Pen pen(CreatePen(PS_SOLID, (box.bottom - box.top) / 8 + 1, colour));
    const Selection selected(dc, pen.Get());
    MoveToEx(dc, box.left + inset, box.top + inset, nullptr);
    LineTo(dc, box.right - inset, box.bottom - inset);
    MoveToEx(dc, box.right - inset - 1, box.top + inset, nullptr);
    LineTo(dc, box.left + inset - 1, box.bottom - inset);
}

// Windows with desktop composition draws frames itself unless told not to.
void SwitchOffComposedFrame(HWND window) {
    const SystemLibrary dwm(L"dwmapi.dll");
    const auto setAttribute =
        dwm.Find<HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD)>("DwmSetWindowAttribute");
    const DWORD renderingPolicy = 2; // DWMWA_NCRENDERING_POLICY
    const int disabled = 1;          // DWMNCRP_DISABLED
    setAttribute(window, renderingPolicy, &disabled, sizeof(disabled));
}

// The title bar: its gradient, the window's text and the close box's cross.
void PaintCaption(HWND window, HDC dc, const TFrameGeometry& frame, const TSkinSection& skin,
                  bool active, HFONT font) {
    const RECT& caption = frame.Caption;
    if (active) {
        FillGradient(dc, caption, skin.Color("TitleColor"), skin.Color("TitleColor2"));
    } else {
        FillGradient(dc, caption, skin.Color("InactiveTitleColor"),
                     skin.Color("InactiveTitleColor2"));
    }
    const std::wstring title = WindowText(window);
    RECT text{caption.left + 4, caption.top, frame.CloseBox.left - 4, caption.bottom};
    const Selection selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, skin.Color("TitleFontColor"));
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    DrawCross(dc, frame.CloseBox, skin.Color("TitleFontColor"));
}

} // namespace

void TsSkinProvider::Attach(HWND window) {
    SwitchOffComposedFrame(window);
    captionFont_ = CaptionFont();
}

void TsSkinProvider::PaintNonClient(HWND window) {
    const TSkinSection& skin = SkinManager->Section(SkinSection);
    const TFrameGeometry frame = FrameGeometry(window);
    const ReleasedDC dc = WindowDC(window);
    ExcludeClipRect(dc.Get(), frame.Client.left, frame.Client.top, frame.Client.right,
                    frame.Client.bottom);
    const RECT whole{0, 0, frame.Width, frame.Height};
    FillColour(dc.Get(), whole, skin.Color("BorderColor"));
    FrameColour(dc.Get(), whole, skin.Color("OuterBorderColor"), 1);
    PaintCaption(window, dc.Get(), frame, skin, active_, captionFont_.Get());
}

LRESULT TsSkinProvider::ChildBackground(HWND window, HDC dc, HWND child) {
    POINT origin{0, 0};
    MapWindowPoints(child, window, &origin, 1);
    SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, SkinManager->Section(SkinSection).Color("FontColor"));
    return reinterpret_cast<LRESULT>(SkinManager->BackgroundBrush(SkinSection));
}

std::optional<LRESULT> TsSkinProvider::Filter(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &client, SkinManager->BackgroundBrush(SkinSection));
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
        return ChildBackground(window, reinterpret_cast<HDC>(wParam),
                               reinterpret_cast<HWND>(lParam));
    case WM_NCPAINT:
        PaintNonClient(window);
        return 0;
    case WM_NCACTIVATE: {
        active_ = wParam != FALSE;
        // -1: the system paints no caption of its own, not even for a moment, before the
        // skin's.
        const LRESULT result = DefWindowProcW(window, message, wParam, -1);
        PaintNonClient(window);
        return result;
    }
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
        PaintNonClient(window);
        return result;
    }
    case WM_NCLBUTTONDOWN:
        if (wParam == HTCLOSE) {
            closePressed_ = true;
            return 0;
        }
        break;
    case WM_NCLBUTTONUP:
        if (wParam == HTCLOSE && closePressed_) {
            closePressed_ = false;
            SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
            return 0;
        }
        closePressed_ = false;
        break;
    }
    return std::nullopt;
}

} // namespace platform
