#pragma once

#include <windows.h>

#include "platform/base/UniqueHandle.h"

namespace platform {

struct DestroyLiveWindow {
    void operator()(HWND window) const {
        if (IsWindow(window)) {
            DestroyWindow(window);
        }
    }
};

// Owns a window and destroys it, unless Windows has destroyed it already.
using WindowHandle = UniqueHandle<HWND, DestroyLiveWindow>;

} // namespace platform
