/*
 * Reads the primary display's metrics and scales lengths by its DPI.
 */
#include "platform/drawing/Screen.h"

#include <windows.h>

#include "platform/drawing/Gdi.h"

namespace platform {

int ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

int ScreenDpi() {
    // Read once, then kept for the run.
    static const int dpi = [] {
        const ReleasedDC screen = ClientDC(nullptr);
        return GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }();
    return dpi;
}

int Scaled(int designPixels) {
    // MulDiv rounds to nearest: 5 at 120 DPI gives 6.
    return MulDiv(designPixels, ScreenDpi(), 96);
}

} // namespace platform
