#include "platform/WindowText.h"

namespace platform {

std::wstring WindowText(HWND window) {
    for (;;) {
        // The length may be larger than the text (a text in two-byte characters), never smaller.
        // Room for one character more shows a text that grew before it was read: read it again.
        const size_t length = static_cast<size_t>(GetWindowTextLengthW(window));
        std::wstring text(length + 2, L'\0');
        const size_t copied =
            static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
        if (copied <= length) {
            text.resize(copied);
            return text;
        }
    }
}

} // namespace platform
