// A form that keeps the session from ending while something runs that must not be cut off: it
// answers WM_QUERYENDSESSION with FALSE while a block lives and TRUE otherwise, and gives
// Windows the reason, on its own thread, and takes it back at the end. Wine keeps no reason
// (its calls fail with ERROR_CALL_NOT_IMPLEMENTED), so the calls answer as Windows does: a
// reason is kept until it is taken back.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/InstallerMessages.h"
#include "platform/controls/Form.h"
#include "platform/controls/SessionEndBlock.h"
#include "tests/windows/OwnWindows.h"

namespace {

// The installer's stored layout, without its controls and handlers.
class PlainForm : public platform::TForm {
public:
    PlainForm() : TForm(L"TORVANDALE_FILEINSTALLERFORM") {}
};

// What the system was asked, and whether it keeps a reason as Windows does.
struct Asked {
    bool keepsReasons = true;
    std::vector<std::wstring> reasons;
    std::vector<DWORD> threads;
    int takenBack = 0;
    HWND window = nullptr;
};
Asked asked;

BOOL WINAPI CreateReason(HWND window, LPCWSTR reason) {
    asked.window = window;
    asked.reasons.push_back(reason);
    asked.threads.push_back(GetCurrentThreadId());
    if (!asked.keepsReasons) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI DestroyReason(HWND window) {
    EXPECT_EQ(window, asked.window);
    ++asked.takenBack;
    return TRUE;
}

constexpr platform::TShutdownReasonCalls AskedCalls{CreateReason, DestroyReason};

// Whether the form lets the session end, as Windows asks it for each way the session ends.
std::vector<bool> LetsSessionEnd(const platform::TForm& form) {
    std::vector<bool> answers;
    for (const LPARAM how : {LPARAM{0}, LPARAM(ENDSESSION_LOGOFF), LPARAM(ENDSESSION_CLOSEAPP),
                             LPARAM(ENDSESSION_CRITICAL)}) {
        answers.push_back(SendMessageW(form.Handle(), WM_QUERYENDSESSION, 0, how) != FALSE);
    }
    return answers;
}

const std::vector<bool> Always = {true, true, true, true};
const std::vector<bool> Never = {false, false, false, false};

struct SessionEndBlockTest : testing::Test {
    platform::TFormOwner<PlainForm> form{new PlainForm()};

    void SetUp() override {
        ASSERT_TRUE(CanShowWindows());
        asked = Asked();
        form->Create();
    }
};

TEST_F(SessionEndBlockTest, TheSessionMayEndOnlyWhileNoBlockLives) {
    EXPECT_EQ(LetsSessionEnd(*form), Always);
    {
        const platform::TSessionEndBlock block(*form, core::SavingListReason(true), AskedCalls);
        EXPECT_EQ(LetsSessionEnd(*form), Never);
    }
    EXPECT_EQ(LetsSessionEnd(*form), Always);
}

// The window's reasons, Shift-JIS inside, reach Windows as the UTF-16 of their Japanese.
TEST_F(SessionEndBlockTest, WindowsIsGivenTheReasonOnTheFormsThreadAndItIsTakenBack) {
    for (const bool japanese : {true, false}) {
        const platform::TSessionEndBlock block(*form, core::SavingListReason(japanese), AskedCalls);
        EXPECT_EQ(asked.takenBack, japanese ? 0 : 1);
    }
    EXPECT_EQ(asked.window, form->Handle());
    const std::vector<std::wstring> reasons = {L"Orvandale の学習ファイル一覧を保存しています。",
                                               L"Saving Orvandale's list of learning files."};
    EXPECT_EQ(asked.reasons, reasons);
    const DWORD formsThread = GetWindowThreadProcessId(form->Handle(), nullptr);
    EXPECT_EQ(asked.threads, (std::vector<DWORD>{formsThread, formsThread}));
    EXPECT_EQ(asked.takenBack, 2);
}

TEST_F(SessionEndBlockTest, WhereTheSystemKeepsNoReasonTheSessionStillMayNotEnd) {
    asked.keepsReasons = false;
    {
        const platform::TSessionEndBlock block(*form, core::SavingListReason(false), AskedCalls);
        EXPECT_EQ(LetsSessionEnd(*form), Never);
    }
    EXPECT_EQ(LetsSessionEnd(*form), Always);
    // A reason that was never kept is not taken back.
    EXPECT_EQ(asked.takenBack, 0);
}

TEST_F(SessionEndBlockTest, ABlockWithinAnotherKeepsTheReasonUntilTheOuterEnds) {
    {
        const platform::TSessionEndBlock outer(*form, "outer", AskedCalls);
        { const platform::TSessionEndBlock inner(*form, "inner", AskedCalls); }
        EXPECT_EQ(LetsSessionEnd(*form), Never);
        EXPECT_EQ(asked.takenBack, 0);
    }
    EXPECT_EQ(LetsSessionEnd(*form), Always);
    EXPECT_EQ(asked.takenBack, 1);
}

} // namespace
