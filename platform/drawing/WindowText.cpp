#include "platform/drawing/WindowText.h"

#include <algorithm>

#include "platform/base/GrowingBuffer.h"

namespace platform {

std::wstring WindowText(HWND window) {
    // The length may be larger than the text (a text in two-byte characters), never smaller.
    // Room for one character more shows a text that grew before it was read: read it again.
    const auto room = [window] { return static_cast<size_t>(GetWindowTextLengthW(window)) + 2; };
    return ReadIntoGrowingBuffer(room(), [&](wchar_t* buffer, size_t size) {
        const auto copied =
            static_cast<size_t>(GetWindowTextW(window, buffer, static_cast<int>(size)));
        return copied + 2 <= size ? copied : std::max(room(), size);
    });
}

} // namespace platform
