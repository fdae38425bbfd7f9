#include "tests/support/Click.h"

#include "tests/support/Failure.h"
#include "tests/support/Poll.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace support {

void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

void Click(HWND window, const std::wstring& caption) {
    const HWND button = PollUntil([&] {
        const HWND found = FindChild(window, L"Button", caption);
        return found != nullptr && IsWindowEnabled(found) ? found : nullptr;
    });
    if (button == nullptr) {
        throw Failure("timed out waiting for the button \"" + Utf8(caption) + "\" enabled in \"" +
                      Utf8(WindowText(window)) + "\"");
    }
    Click(button);
}

} // namespace support
