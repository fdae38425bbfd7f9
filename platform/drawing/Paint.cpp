/*
 * Paints rectangles into a device context that the caller owns. The gradient is a stack of
 * one-pixel FillColour calls whose colours come from Blend, while the frames draw inward from the
 * edge of bounds. Right and bottom edges are exclusive throughout.
 */
#include "platform/drawing/Paint.h"

#include "platform/drawing/Gdi.h"

namespace platform {

namespace {

// Integer mixing, exact at both ends: a channel going from 10 to 20 in 3 steps gives 10, 13, 16,
// 20. steps must not be 0.
COLORREF Blend(COLORREF from, COLORREF to, int step, int steps) {
    const auto channel = [&](int a, int b) { return a + (b - a) * step / steps; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

} // namespace

void FillColour(HDC dc, const RECT& bounds, COLORREF colour) {
    const Brush brush = SolidBrush(colour);
    FillRect(dc, &bounds, brush.Get());
}

void FillGradient(HDC dc, const RECT& bounds, COLORREF top, COLORREF bottom) {
    const int height = bounds.bottom - bounds.top;
    // One less than the height, so the last line gets exactly bottom; at least 1, or a single line
    // would divide by zero.
    const int steps = height > 1 ? height - 1 : 1;
    for (int y = 0; y < height; ++y) {
        const RECT line{bounds.left, bounds.top + y, bounds.right, bounds.top + y + 1};
        FillColour(dc, line, Blend(top, bottom, y, steps));
    }
}

void FrameColour(HDC dc, RECT bounds, COLORREF colour, int width) {
    const Brush brush = SolidBrush(colour);
    for (int i = 0; i < width; ++i) {
        FrameRect(dc, &bounds, brush.Get());
        InflateRect(&bounds, -1, -1);
    }
}

void FrameDotted(HDC dc, const RECT& bounds, COLORREF colour) {
    const auto dot = [&](int x, int y) {
        if ((x - bounds.left + y - bounds.top) % 2 == 0) {
            SetPixelV(dc, x, y, colour);
        }
    };
    for (int x = bounds.left; x < bounds.right; ++x) {
        dot(x, bounds.top);
        dot(x, bounds.bottom - 1);
    }
    // The corners were covered by the horizontal pass.
    for (int y = bounds.top + 1; y < bounds.bottom - 1; ++y) {
        dot(bounds.left, y);
        dot(bounds.right - 1, y);
    }
}

} // namespace platform
