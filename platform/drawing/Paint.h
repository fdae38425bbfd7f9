#pragma once

#include <windows.h>

namespace platform {

void FillColour(HDC dc, const RECT& bounds, COLORREF colour);
// Fills bounds line by line from top's colour down to bottom's.
void FillGradient(HDC dc, const RECT& bounds, COLORREF top, COLORREF bottom);
// A frame width pixels wide just inside bounds.
void FrameColour(HDC dc, RECT bounds, COLORREF colour, int width);
// A dotted frame just inside bounds: every other pixel in colour, from the top left corner.
void FrameDotted(HDC dc, const RECT& bounds, COLORREF colour);

} // namespace platform
