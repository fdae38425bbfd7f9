// The text box, the drop-down list and the check box of a form, each a real window of its
// standard class inside a parent that passes them its commands, as a form does.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/drawing/WindowHandle.h"
#include "tests/windows/OwnWindows.h"

namespace {

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto result = platform::ReflectToControl(message, wParam, lParam)) {
        return *result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A parent window of its own for each test, with its controls' commands passed to them.
class FormControlsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CanShowWindows());
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"FormControlsTestParent";
        RegisterClassExW(&windowClass);
        parent_ = platform::WindowHandle(
            CreateWindowExW(0, L"FormControlsTestParent", L"FormControlsTest", WS_OVERLAPPEDWINDOW,
                            0, 0, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
        ASSERT_NE(parent_.Get(), nullptr);
    }

    platform::TControlArgs Args(int id, int height = 24) const {
        platform::TControlArgs args;
        args.Parent = parent_.Get();
        args.Id = id;
        args.Left = 10;
        args.Top = 10 + 30 * (id - 100);
        args.Width = 200;
        args.Height = height;
        args.Style = WS_TABSTOP;
        return args;
    }

    platform::WindowHandle parent_;
};

TEST_F(FormControlsTest, TextBoxGivesWhatIsTypedAndTellsEachChange) {
    platform::TsEdit edit;
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.Create(Args(100));
    changes = 0;
    // é and 😀 have no Shift-JIS: the text keeps them, for the window to name.
    for (const wchar_t character : std::wstring(L"Café 😀")) {
        SendMessageW(edit.Handle(), WM_CHAR, character, 1);
    }
    EXPECT_EQ(edit.Text(), L"Café 😀");
    EXPECT_GE(changes, 6);
    changes = 0;
    edit.SetText(L"ソ表");
    EXPECT_EQ(edit.Text(), L"ソ表");
    EXPECT_EQ(changes, 1);
}

TEST_F(FormControlsTest, ReadOnlyLinesGrowAtTheEnd) {
    platform::TsEdit steps;
    steps.Multiline = true;
    steps.ReadOnly = true;
    steps.Create(Args(100, 100));
    const LONG_PTR style = GetWindowLongPtrW(steps.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    steps.AppendLine(L"一つ目");
    steps.AppendLine(L"two");
    EXPECT_EQ(steps.Text(), L"一つ目\r\ntwo");
    EXPECT_EQ(SendMessageW(steps.Handle(), EM_GETLINECOUNT, 0, 0), 2);
    // Typing changes nothing.
    SendMessageW(steps.Handle(), WM_CHAR, L'x', 1);
    EXPECT_EQ(steps.Text(), L"一つ目\r\ntwo");
}

TEST_F(FormControlsTest, DropDownListChoosesOneItem) {
    platform::TsComboBox codes;
    int changes = 0;
    codes.OnChange = [&] { ++changes; };
    codes.Create(Args(100, 120));
    codes.SetItems({"TT", "TJ", "DT", "ETE", "\x83\x5C\x95\x5C"}); // ソ表 in Shift-JIS
    EXPECT_EQ(codes.ItemIndex(), -1);
    codes.SetItemIndex(2);
    EXPECT_EQ(codes.ItemIndex(), 2);
    EXPECT_EQ(changes, 0) << "a choice the program makes is no change by the user";
    wchar_t text[8]{};
    SendMessageW(codes.Handle(), CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"ソ表");
    // The user's Down arrow chooses the next one.
    SendMessageW(codes.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(codes.ItemIndex(), 3);
    EXPECT_EQ(changes, 1);
    codes.SetItems({"TT"});
    EXPECT_EQ(codes.ItemIndex(), -1);
}

TEST_F(FormControlsTest, CheckBoxChecksAndClearsItselfWhenPressed) {
    platform::TsCheckBox box;
    std::vector<bool> seen;
    box.OnClick = [&] { seen.push_back(box.Checked()); };
    platform::TControlArgs args = Args(100);
    args.Text = "zip";
    box.Create(args);
    EXPECT_FALSE(box.Checked());
    SendMessageW(box.Handle(), BM_CLICK, 0, 0);
    SendMessageW(box.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(seen.size(), 2u) << "a check the program sets is no press";
}

} // namespace
