// The folder dialog, opened for real and worked from a second thread through its messages,
// as a user would with the mouse and keys.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <shellapi.h>
#include <shlobj.h>
#include <string>
#include <vector>

#include "platform/base/GrowingBuffer.h"
#include "platform/dialogs/PathDialog.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"
#include "tests/support/Poll.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSearch.h"
#include "tests/windows/OwnWindows.h"

namespace {

using support::NamesIn;
using support::TestFolder;

using platform::TsPathDialog;

HTREEITEM NextItem(HWND tree, UINT relation, HTREEITEM from = nullptr) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// A text that fills the buffer may have been cut.
std::wstring ItemText(HWND tree, HTREEITEM item) {
    return platform::ReadIntoGrowingBuffer(256, [&](wchar_t* buffer, size_t size) {
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = buffer;
        query.cchTextMax = static_cast<int>(size);
        if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) {
            return size_t{0};
        }
        const size_t length = wcslen(buffer);
        return length + 1 < size ? length : size;
    });
}

HTREEITEM ChildItem(HWND tree, HTREEITEM parent, const std::wstring& text) {
    for (HTREEITEM item = NextItem(tree, TVGN_CHILD, parent); item;
         item = NextItem(tree, TVGN_NEXT, item)) {
        if (ItemText(tree, item) == text) {
            return item;
        }
    }
    return nullptr;
}

// The name the shell shows for one of its own places (CSIDL_DESKTOP, CSIDL_DRIVES).
std::wstring ShellName(int place) {
    PIDLIST_ABSOLUTE item = nullptr;
    if (FAILED(SHGetFolderLocation(nullptr, place, nullptr, 0, &item))) {
        return L"";
    }
    SHFILEINFOW info{};
    SHGetFileInfoW(reinterpret_cast<LPCWSTR>(item), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_DISPLAYNAME);
    CoTaskMemFree(item);
    return info.szDisplayName;
}

std::wstring ParentOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring LeafOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L'\\') + 1);
}

std::wstring CurrentFolder() {
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

// The folder dialog while it is open, as the driving thread sees it.
struct OpenDialog {
    HWND window;
    HWND tree;

    HWND Button(const std::wstring& text) const {
        return support::FindChild(window, L"Button", text);
    }
    bool OkEnabled() const { return IsWindowEnabled(Button(L"OK")); }
    void Press(const std::wstring& text) const { SendMessageW(Button(text), BM_CLICK, 0, 0); }
    // Selects a folder by its path, as the program selects the remembered one. On a busy
    // machine Wine now and then misses the path, the selection staying where it was; it is
    // made again until the tree's selected item is the folder, for a while at most.
    void Select(const std::wstring& folder) const {
        support::PollUntil([&] {
            SendMessageW(window, BFFM_SETSELECTIONW, TRUE,
                         reinterpret_cast<LPARAM>(folder.c_str()));
            return SelectedText() == LeafOf(folder);
        });
    }
    // Selects a tree item, as a click on it does.
    void Select(HTREEITEM item) const {
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    }
    HTREEITEM Root() const { return NextItem(tree, TVGN_ROOT); }
    HTREEITEM Selected() const { return NextItem(tree, TVGN_CARET); }
    std::wstring SelectedText() const { return ItemText(tree, Selected()); }
    std::wstring SelectedParentText() const {
        return ItemText(tree, NextItem(tree, TVGN_PARENT, Selected()));
    }
};

// Wine finds a path in the tree by comparing item lists byte for byte, and an item list holds
// its folder's last access time. Linux moves that time at the first read after a change, so a
// folder the tree listed a moment ago may no longer match its path parsed now, and selecting it
// by path misses. Reading the folders on the way to the test folders and below them once,
// before the dialog opens, settles those times.
void SettleAccessTimes() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path temp = fs::temp_directory_path(ignored);
    for (fs::path folder = temp;; folder = folder.parent_path()) {
        for (fs::directory_iterator entry(folder, ignored), end; !ignored && entry != end;
             entry.increment(ignored)) {
        }
        if (!folder.has_relative_path()) {
            break;
        }
    }
    for (fs::recursive_directory_iterator entry(temp, ignored), end; !ignored && entry != end;
         entry.increment(ignored)) {
    }
}

// Runs dialog.Execute(owner) on this thread while drive works the open dialog from a second
// one, and returns what Execute returned. A dialog that drive leaves open is cancelled; one it
// ended is hidden already (EndDialog hides it at once).
bool RunDialog(TsPathDialog& dialog, const std::function<void(const OpenDialog&)>& drive,
               HWND owner = nullptr) {
    SettleAccessTimes();
    bool result = false;
    RunModal(
        L"Select directory", [&] { result = dialog.Execute(owner); },
        [&](HWND window) {
            drive(OpenDialog{window, FindWindowExW(window, nullptr, L"SysTreeView32", nullptr)});
            if (IsWindowVisible(window)) {
                PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            }
        });
    return result;
}

// A window of this thread to own the dialog, destroyed with the test.
class OwnerWindow {
public:
    OwnerWindow()
        : window_(CreateWindowExW(0, L"STATIC", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  300, 200, nullptr, nullptr, nullptr, nullptr)) {}
    ~OwnerWindow() { DestroyWindow(window_); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    HWND Get() const { return window_; }

private:
    HWND window_;
};

// Makes folder the process's current folder for the test and puts the old one back after it.
class CurrentFolderForTest {
public:
    explicit CurrentFolderForTest(const std::wstring& folder) : old_(CurrentFolder()) {
        SetCurrentDirectoryW(folder.c_str());
    }
    ~CurrentFolderForTest() { SetCurrentDirectoryW(old_.c_str()); }
    CurrentFolderForTest(const CurrentFolderForTest&) = delete;
    CurrentFolderForTest& operator=(const CurrentFolderForTest&) = delete;

private:
    std::wstring old_;
};

class PathDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CanShowWindows()); }

    TsPathDialog dialog;
};

TEST_F(PathDialogTest, ShowsTheDesktopTreeWithTheProgramsButtons) {
    const bool result = RunDialog(dialog, [](const OpenDialog& open) {
        ASSERT_NE(open.tree, nullptr);
        EXPECT_TRUE(IsWindowVisible(open.tree));
        for (const wchar_t* text : {L"OK", L"Cancel", L"Create"}) {
            SCOPED_TRACE(text);
            const HWND button = open.Button(text);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(IsWindowVisible(button));
        }
        EXPECT_EQ(ItemText(open.tree, open.Root()), ShellName(CSIDL_DESKTOP));
        EXPECT_EQ(NextItem(open.tree, TVGN_NEXT, open.Root()), nullptr) << "one root only";
        EXPECT_EQ(open.Selected(), open.Root()) << "no folder chosen yet: the desktop";
        EXPECT_TRUE(open.OkEnabled()) << "the desktop is a folder too";
        open.Press(L"Cancel");
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(dialog.Path, "");
}

TEST_F(PathDialogTest, OkTakesTheSelectedFolder) {
    // ソ and 表 end in the byte of a backslash in Shift-JIS.
    for (const wchar_t* name : {L"folder", L"ソ表"}) {
        SCOPED_TRACE(testing::Message() << "folder " << platform::ShiftJisFromWide(name));
        const TestFolder folder(name);
        const bool result = RunDialog(dialog, [&](const OpenDialog& open) {
            open.Select(folder.Path());
            EXPECT_EQ(open.SelectedText(), name);
            EXPECT_TRUE(open.OkEnabled());
            open.Press(L"OK");
        });
        EXPECT_TRUE(result);
        EXPECT_EQ(dialog.Path, folder.Bytes());
    }
}

TEST_F(PathDialogTest, ReopensOnTheFolderChosenLast) {
    const TestFolder folder(L"ソ表");
    ASSERT_TRUE(RunDialog(dialog, [&](const OpenDialog& open) {
        open.Select(folder.Path());
        open.Press(L"OK");
    }));
    RunDialog(dialog, [&](const OpenDialog& open) {
        EXPECT_EQ(open.SelectedText(), L"ソ表");
        EXPECT_EQ(open.SelectedParentText(), LeafOf(ParentOf(folder.Path())));
        EXPECT_TRUE(open.OkEnabled());
    });
    EXPECT_EQ(dialog.Path, folder.Bytes());
}

TEST_F(PathDialogTest, ClosingWithoutOkReturnsFalseAndKeepsPath) {
    const struct {
        const char* how;
        std::function<void(const OpenDialog&)> close;
    } ways[] = {
        {"Cancel", [](const OpenDialog& open) { open.Press(L"Cancel"); }},
        {"close box",
         [](const OpenDialog& open) { SendMessageW(open.window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Escape",
         [](const OpenDialog& open) { PostMessageW(open.tree, WM_KEYDOWN, VK_ESCAPE, 1); }},
    };
    const TestFolder chosen(L"chosen");
    const TestFolder other(L"other");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        dialog.Path = chosen.Bytes();
        const bool result = RunDialog(dialog, [&](const OpenDialog& open) {
            open.Select(other.Path());
            ASSERT_EQ(open.SelectedText(), L"other");
            way.close(open);
            // The dialog ends by itself, not by the Cancel that RunDialog sends last.
            EXPECT_TRUE(support::PollUntil([&] { return !IsWindowVisible(open.window); }));
        });
        EXPECT_FALSE(result);
        EXPECT_EQ(dialog.Path, chosen.Bytes());
    }
}

TEST_F(PathDialogTest, OkIsEnabledOnlyOnAFolderTheProgramCanUse) {
    // Hangul is not in Shift-JIS, so the program could not name this folder.
    const TestFolder unnamable(L"한글");
    const TestFolder usable(L"usable");
    const struct {
        const char* item;
        std::function<void(const OpenDialog&)> select;
        const wchar_t* text;
    } items[] = {
        {"the computer itself",
         [](const OpenDialog& open) {
             const HTREEITEM computer = ChildItem(open.tree, open.Root(), ShellName(CSIDL_DRIVES));
             ASSERT_NE(computer, nullptr);
             open.Select(computer);
         },
         nullptr},
        {"a folder Shift-JIS cannot name",
         [&](const OpenDialog& open) { open.Select(unnamable.Path()); }, L"한글"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.item);
        RunDialog(dialog, [&](const OpenDialog& open) {
            open.Select(usable.Path());
            ASSERT_TRUE(open.OkEnabled());
            const HTREEITEM before = open.Selected();
            item.select(open);
            ASSERT_NE(open.Selected(), before) << "the item was not selected";
            if (item.text) {
                EXPECT_EQ(open.SelectedText(), item.text);
            }
            EXPECT_FALSE(open.OkEnabled());
            open.Select(usable.Path());
            EXPECT_TRUE(open.OkEnabled());
        });
    }
}

TEST_F(PathDialogTest, OkOnAFolderTheProgramCannotUseKeepsPath) {
    const TestFolder kept(L"kept");
    const struct {
        const char* folder;
        const wchar_t* name;
        std::function<void(const OpenDialog&, const TestFolder&)> ok;
    } cases[] = {
        {"gone since it was selected", L"gone",
         [](const OpenDialog& open, const TestFolder& folder) {
             ASSERT_TRUE(open.OkEnabled());
             ASSERT_TRUE(RemoveDirectoryW(folder.Path().c_str()));
             open.Press(L"OK");
         }},
        // OK is disabled on it; this is the command an enabled OK sends, to show that the
        // chosen folder is checked again when the dialog returns.
        {"named with a character Shift-JIS lacks", L"한글",
         [](const OpenDialog& open, const TestFolder&) {
             SendMessageW(open.window, WM_COMMAND, IDOK, 0);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.folder);
        const TestFolder folder(row.name);
        dialog.Path = kept.Bytes();
        const bool result = RunDialog(dialog, [&](const OpenDialog& open) {
            open.Select(folder.Path());
            ASSERT_EQ(open.SelectedText(), row.name);
            row.ok(open, folder);
        });
        EXPECT_TRUE(result);
        EXPECT_EQ(dialog.Path, kept.Bytes());
    }
}

TEST_F(PathDialogTest, LeavesTheCurrentFolderAsItWas) {
    const TestFolder current(L"ソ表 current");
    const TestFolder other(L"other");
    const CurrentFolderForTest inCurrent(current.Path());
    for (const wchar_t* button : {L"OK", L"Cancel"}) {
        SCOPED_TRACE(platform::ShiftJisFromWide(button));
        RunDialog(dialog, [&](const OpenDialog& open) {
            // Whatever moves the current folder while the dialog is open, the shell or a
            // shell extension, the program finds its own again afterwards.
            ASSERT_TRUE(SetCurrentDirectoryW(other.Path().c_str()));
            open.Select(other.Path());
            open.Press(button);
        });
        EXPECT_EQ(CurrentFolder(), current.Path());
    }
}

TEST_F(PathDialogTest, IsModalOverItsOwner) {
    const OwnerWindow owner;
    ASSERT_NE(owner.Get(), nullptr);
    RunDialog(
        dialog,
        [&](const OpenDialog& open) {
            EXPECT_EQ(GetWindow(open.window, GW_OWNER), owner.Get());
            EXPECT_FALSE(IsWindowEnabled(owner.Get()));
            open.Press(L"Cancel");
        },
        owner.Get());
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
}

TEST_F(PathDialogTest, CreateMakesANewFolderInsideTheSelectedOne) {
    const TestFolder parent(L"parent");
    const bool result = RunDialog(dialog, [&](const OpenDialog& open) {
        open.Select(parent.Path());
        open.Press(L"Create");
        ASSERT_TRUE(support::PollUntil([&] { return NamesIn(parent.Path()).size() == 1; }));
        const DWORD attributes =
            GetFileAttributesW((parent / NamesIn(parent.Path()).front()).c_str());
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
        open.Press(L"Cancel");
    });
    EXPECT_FALSE(result);
}

} // namespace
