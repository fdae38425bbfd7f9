#include "bench/driver/Windows.h"

#include "bench/driver/Measure.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"

namespace bench {

HWND ShownInstallerWindow(DWORD processId) {
    return support::ShownTopLevelWindow(processId, L"TOrvandale_FileInstallerForm");
}

HWND ShownBox(DWORD processId) {
    return support::ShownTopLevelWindow(processId, L"#32770");
}

std::string BoxSays(HWND box) {
    std::wstring said = L"\"" + support::WindowText(box) + L"\"";
    for (HWND label : support::DescendantsOfClass(box, L"Static")) {
        const std::wstring text = support::WindowText(label);
        if (!text.empty()) {
            said += L" \"" + text + L"\"";
        }
    }
    return support::Utf8(said);
}

void WaitUntilIdle(HWND window) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result) == 0) {
        throw CannotMeasure("the window " + support::Utf8(support::WindowText(window)) +
                            " answers no messages");
    }
}

} // namespace bench
