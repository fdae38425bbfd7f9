#pragma once

#include <windows.h>

#include "platform/base/UniqueHandle.h"

namespace platform {

struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Own a GDI object and delete it.
using Font = UniqueHandle<HFONT, DeleteGdiObject>;
using Brush = UniqueHandle<HBRUSH, DeleteGdiObject>;
using Bitmap = UniqueHandle<HBITMAP, DeleteGdiObject>;
using Pen = UniqueHandle<HPEN, DeleteGdiObject>;

// A device context from GetDC or GetWindowDC, released on destruction.
class ReleasedDC {
public:
    ReleasedDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
    ~ReleasedDC() { ReleaseDC(window_, dc_); }
    ReleasedDC(const ReleasedDC&) = delete;
    ReleasedDC& operator=(const ReleasedDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The whole window, frame included; the client area; nullptr for the screen.
inline ReleasedDC WindowDC(HWND window) {
    return {window, GetWindowDC(window)};
}
inline ReleasedDC ClientDC(HWND window) {
    return {window, GetDC(window)};
}

// Selects an object into a device context and selects the previous one back on destruction.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

inline Brush SolidBrush(COLORREF colour) {
    return Brush(CreateSolidBrush(colour));
}

} // namespace platform
