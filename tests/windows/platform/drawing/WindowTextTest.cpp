// Reading a window's text and class name whole, as the test programs do to find the windows
// they drive.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/drawing/WindowHandle.h"
#include "platform/text/Encoding.h"
#include "tests/support/WindowText.h"
#include "tests/windows/OwnWindows.h"

namespace {

platform::WindowHandle StaticShowing(const std::wstring& text) {
    return platform::WindowHandle(CreateWindowExW(0, L"STATIC", text.c_str(), WS_POPUP, 0, 0, 10,
                                                  10, nullptr, nullptr, nullptr, nullptr));
}

// A window whose text grows right after it has told its length, as a text being typed into
// can: a reader that trusts the length cuts the text short.
struct GrowingText {
    std::wstring text;
    std::wstring grown;
};

LRESULT CALLBACK GrowingTextProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* growing = reinterpret_cast<GrowingText*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (growing == nullptr || (message != WM_GETTEXTLENGTH && message != WM_GETTEXT)) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_GETTEXTLENGTH) {
        const LRESULT length = static_cast<LRESULT>(growing->text.size());
        growing->text = growing->grown;
        return length;
    }
    const size_t copied = std::min(growing->text.size(), static_cast<size_t>(wParam) - 1);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    growing->text.copy(buffer, copied);
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

// A window class of this test, registered under name for as long as it lives.
class WindowClass {
public:
    WindowClass(const std::wstring& name, WNDPROC procedure) : name_(name) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = name_.c_str();
        registered_ = RegisterClassW(&windowClass) != 0;
    }
    ~WindowClass() {
        if (registered_) {
            UnregisterClassW(name_.c_str(), GetModuleHandleW(nullptr));
        }
    }
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;

    bool Registered() const { return registered_; }
    platform::WindowHandle NewWindow() const {
        return platform::WindowHandle(CreateWindowExW(0, name_.c_str(), L"", WS_POPUP, 0, 0, 10, 10,
                                                      nullptr, nullptr, GetModuleHandleW(nullptr),
                                                      nullptr));
    }

private:
    std::wstring name_;
    bool registered_ = false;
};

class WindowTextTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CanShowWindows()); }
};

TEST_F(WindowTextTest, ReadsTheWholeText) {
    const std::vector<std::wstring> texts = {
        L"",
        L"OK",
        L"Ｏ Ｋ",
        L"【 学習ファイル 】 をインストールします",
        L"\U0001F600 beyond the basic plane",
        std::wstring(5000, L'あ') + L"end",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(platform::ShiftJisFromWide(text.substr(0, 40)));
        const platform::WindowHandle window = StaticShowing(text);
        ASSERT_NE(window.Get(), nullptr);
        EXPECT_EQ(support::WindowText(window.Get()), text);
    }
}

TEST_F(WindowTextTest, ReadsAgainATextThatGrewAfterItsLengthWasAsked) {
    const WindowClass windowClass(L"OrvandaleGrowingText", GrowingTextProcedure);
    ASSERT_TRUE(windowClass.Registered());
    const platform::WindowHandle window = windowClass.NewWindow();
    ASSERT_NE(window.Get(), nullptr);
    GrowingText growing{L"short", L"short, and then much longer"};
    SetWindowLongPtrW(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&growing));
    EXPECT_EQ(support::WindowText(window.Get()), L"short, and then much longer");
}

TEST_F(WindowTextTest, ReadsTheWholeClassName) {
    const std::vector<std::wstring> names = {
        L"O",
        L"学習ファイルの窓",
        // 255 characters, the longest name a class is registered under.
        std::wstring(252, L'x') + L"end",
    };
    for (const std::wstring& name : names) {
        SCOPED_TRACE(platform::ShiftJisFromWide(name.substr(0, 40)));
        const WindowClass windowClass(name, DefWindowProcW);
        ASSERT_TRUE(windowClass.Registered());
        const platform::WindowHandle window = windowClass.NewWindow();
        ASSERT_NE(window.Get(), nullptr);
        EXPECT_EQ(support::ClassName(window.Get()), name);
    }
}

TEST_F(WindowTextTest, NoWindowHasNoTextAndNoClassName) {
    HWND gone = nullptr;
    {
        const platform::WindowHandle window = StaticShowing(L"gone");
        gone = window.Get();
    }
    EXPECT_EQ(support::WindowText(gone), L"");
    EXPECT_EQ(support::ClassName(gone), L"");
}

} // namespace
