// The message box, shown for real and answered from a second thread as a user would: with its
// buttons, the keyboard and its close box.

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/dialogs/MessageDialog.h"
#include "platform/text/Encoding.h"
#include "tests/support/Click.h"
#include "tests/support/WindowSearch.h"
#include "tests/support/WindowText.h"
#include "tests/windows/OwnWindows.h"

namespace {

using platform::TModalResult;
using platform::TMsgDlgButton;
using platform::TMsgDlgType;

using Answer = std::function<void(HWND box)>;

Answer Click(const std::wstring& caption) {
    return [caption](HWND box) { support::Click(box, caption); };
}

Answer Key(WPARAM key) {
    return [key](HWND box) { PostMessageW(support::FocusOf(box), WM_KEYDOWN, key, 0); };
}

void CloseBox(HWND box) {
    PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Shows a box and, once it is there, lets look and then answer work on it.
TModalResult ShowBox(TMsgDlgType type, const std::wstring& text,
                     const std::vector<TMsgDlgButton>& buttons, const Answer& answer,
                     const std::function<void(HWND box)>& look = nullptr) {
    const std::wstring title = type == TMsgDlgType::Error ? L"Error" : L"Information";
    TModalResult result{};
    RunModal(
        title,
        [&] { result = platform::MessageDlg(platform::ShiftJisFromWide(text), type, buttons, 0); },
        [&](HWND box) {
            if (look) {
                look(box);
            }
            answer(box);
        });
    return result;
}

class MessageDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CanShowWindows()); }
};

struct AnswerCase {
    const char* name;
    std::vector<TMsgDlgButton> buttons;
    Answer answer;
    TModalResult result;
};

TEST_F(MessageDialogTest, EachWayOfAnsweringGivesItsResult) {
    const std::vector<TMsgDlgButton> yesCancel{TMsgDlgButton::Yes, TMsgDlgButton::Cancel};
    const std::vector<TMsgDlgButton> ok{TMsgDlgButton::OK};
    const std::vector<AnswerCase> cases = {
        {"&Yes", yesCancel, Click(L"&Yes"), TModalResult::Yes},
        {"Cancel", yesCancel, Click(L"Cancel"), TModalResult::Cancel},
        {"Enter takes the default, the first button", yesCancel, Key(VK_RETURN), TModalResult::Yes},
        {"Escape", yesCancel, Key(VK_ESCAPE), TModalResult::Cancel},
        {"close box", yesCancel, CloseBox, TModalResult::Cancel},
        {"OK", ok, Click(L"OK"), TModalResult::OK},
        {"Enter on OK", ok, Key(VK_RETURN), TModalResult::OK},
    };
    for (const AnswerCase& test : cases) {
        EXPECT_EQ(ShowBox(TMsgDlgType::Information, L"問い", test.buttons, test.answer),
                  test.result)
            << test.name;
    }
}

TEST_F(MessageDialogTest, ShowsTitleIconTextAndButtonsInARowCentredOnTheScreen) {
    const std::wstring text = L"学習ファイルをインストールします。次の画面でOrvandale "
                              L"がインストールされているフォルダを指定してください";
    ShowBox(TMsgDlgType::Information, text, {TMsgDlgButton::Yes, TMsgDlgButton::Cancel},
            Click(L"Cancel"), [&](HWND box) {
                EXPECT_EQ(support::WindowText(box), L"Information");
                EXPECT_NE(support::FindChild(box, L"Static", text), nullptr);
                const HWND icon = support::FindChild(box, L"Static", L"");
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(GetWindowLongPtrW(icon, GWL_STYLE) & SS_TYPEMASK, SS_ICON);

                RECT yes;
                RECT cancel;
                GetWindowRect(support::FindChild(box, L"Button", L"&Yes"), &yes);
                GetWindowRect(support::FindChild(box, L"Button", L"Cancel"), &cancel);
                EXPECT_EQ(yes.top, cancel.top);
                EXPECT_LT(yes.right, cancel.left);
                RECT outer;
                GetWindowRect(box, &outer);
                EXPECT_LE(std::abs((yes.left - outer.left) - (outer.right - cancel.right)), 1);
                EXPECT_LE(std::abs(outer.left + outer.right - GetSystemMetrics(SM_CXSCREEN)), 1);
                EXPECT_LE(std::abs(outer.top + outer.bottom - GetSystemMetrics(SM_CYSCREEN)), 1);
            });
}

TEST_F(MessageDialogTest, LongTextWrapsAtHalfTheScreenWidth) {
    const std::wstring text(200, L'語');
    ShowBox(TMsgDlgType::Error, text, {TMsgDlgButton::OK}, Click(L"OK"), [&](HWND box) {
        EXPECT_EQ(support::WindowText(box), L"Error");
        const HWND message = support::FindChild(box, L"Static", text);
        ASSERT_NE(message, nullptr);
        RECT bounds;
        GetWindowRect(message, &bounds);
        EXPECT_LE(bounds.right - bounds.left, GetSystemMetrics(SM_CXSCREEN) / 2);
        // 200 characters do not fit on one line of half a screen: the text takes lines.
        const HWND ok = support::FindChild(box, L"Button", L"OK");
        RECT button;
        GetWindowRect(ok, &button);
        EXPECT_GT(bounds.bottom - bounds.top, 2 * (button.bottom - button.top));
    });
}

} // namespace
