#pragma once

namespace platform {

// The primary display, in pixels: the whole display, not the work area.
int ScreenWidth();
int ScreenHeight();

// The system's dots per inch, and a length designed at 96 dots per inch scaled to it.
int ScreenDpi();
int Scaled(int designPixels);

} // namespace platform
