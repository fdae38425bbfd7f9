/*
 * Drives and checks the shell's folder dialog from outside the installer's process.
 * ExpectFolderDialogOpens finds the window and its tree and hands both back as a FolderDialog,
 * which the other functions take. Tree queries and the selection go through Send; where a message
 * carries a pointer, the data first goes into RemoteMemory, because an address of the driver's own
 * means nothing in the installer. The dialog's opening and a change of selection take time, so
 * both are polled with WaitFor.
 */
#include "tests/e2e/driver/FolderDialog.h"

#include <memory>
#include <shellapi.h>
#include <shlobj.h>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/RemoteMemory.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// The time limit keeps a hung installer from blocking the driver for good. Success is judged by
// the function's own return value, because the message's answer in result may rightly be 0, as
// when TVM_GETNEXTITEM finds no item.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    Expect(SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, PatientWait,
                               &result) != 0,
           "an answer from the folder dialog");
    return static_cast<LRESULT>(result);
}

// The text of a tree item, read through memory in the installer's process; grows the buffer
// until the text fits.
std::wstring ItemText(const InstallerProcess& installer, HWND tree, HTREEITEM item) {
    for (size_t capacity = 256;; capacity *= 2) {
        // One block holds the TVITEMW at offset 0 and the text right behind it; pszText must be
        // the text's address in the installer, since the tree writes there.
        const size_t textOffset = sizeof(TVITEMW);
        RemoteMemory memory(installer.Get(), textOffset + capacity * sizeof(wchar_t));
        TVITEMW query{};
        query.mask = TVIF_TEXT | TVIF_HANDLE;
        query.hItem = item;
        query.pszText = reinterpret_cast<wchar_t*>(memory.At(textOffset));
        query.cchTextMax = static_cast<int>(capacity);
        memory.Write(0, &query, sizeof query);
        Expect(Send(tree, TVM_GETITEMW, 0, memory.At()) != 0, "a tree item's text");
        std::vector<wchar_t> text(capacity);
        memory.Read(textOffset, text.data(), capacity * sizeof(wchar_t));
        const std::wstring found(text.data(), wcsnlen(text.data(), capacity));
        // A text that fills the buffer may have been cut, so it is read again: with a capacity of
        // 256, 254 characters are accepted, while 255 lead to another pass with 512.
        if (found.size() + 1 < capacity) {
            return found;
        }
    }
}

// The start item matters for relative steps such as TVGN_NEXT; TVGN_ROOT and TVGN_CARET ignore it,
// so it may stay null for them.
HTREEITEM TreeItem(HWND tree, WPARAM which, HTREEITEM from = nullptr) {
    return reinterpret_cast<HTREEITEM>(
        Send(tree, TVM_GETNEXTITEM, which, reinterpret_cast<LPARAM>(from)));
}

// Frees an item identifier list the shell has allocated.
struct FreeItemIdList {
    void operator()(std::remove_pointer_t<PIDLIST_ABSOLUTE>* list) const { CoTaskMemFree(list); }
};

// The desktop's name in the shell, in the driver's own locale, which the installer shares.
std::wstring DesktopName() {
    PIDLIST_ABSOLUTE item = nullptr;
    Expect(SUCCEEDED(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &item)),
           "the desktop's item");
    const std::unique_ptr<std::remove_pointer_t<PIDLIST_ABSOLUTE>, FreeItemIdList> desktop(item);
    SHFILEINFOW info{};
    SHGetFileInfoW(reinterpret_cast<const wchar_t*>(desktop.get()), 0, &info, sizeof info,
                   SHGFI_PIDL | SHGFI_DISPLAYNAME);
    return info.szDisplayName;
}

// "C:\data\list" gives "list". Without a backslash find_last_of returns npos, and npos + 1 wraps
// to 0, so the whole string comes back.
std::wstring LeafName(const std::wstring& folder) {
    return folder.substr(folder.find_last_of(L'\\') + 1);
}

} // namespace

FolderDialog ExpectFolderDialogOpens(const InstallerProcess& installer) {
    FolderDialog dialog;
    dialog.window = WaitFor("the folder dialog", [&] {
        const std::vector<HWND> dialogs = OpenDialogs(installer.Id());
        // An ended installer or a different box is reported as just that, instead of as a dialog
        // that did not come in time.
        Expect(!installer.ExitCode(), "the installer ended instead of showing the folder dialog");
        if (!dialogs.empty() && !IsFolderDialog(dialogs.front())) {
            throw Failure("the box " + Quoted(WindowText(dialogs.front())) +
                          " instead of the folder dialog");
        }
        return dialogs.empty() ? nullptr : dialogs.front();
    });
    ExpectText(WindowText(dialog.window), platform::WideFromShiftJis(FolderDialogTitle),
               "the folder dialog's title");
    for (const std::string& button : FolderDialogButtons) {
        Expect(FindChild(dialog.window, L"Button", platform::WideFromShiftJis(button)) != nullptr,
               "a button \"" + button + "\" in the folder dialog");
    }
    dialog.tree = DescendantsOfClass(dialog.window, L"SysTreeView32").front();
    WaitUntilHandled(dialog.window);
    const HTREEITEM root = TreeItem(dialog.tree, TVGN_ROOT);
    Expect(root != nullptr, "a root in the folder tree");
    // TVGN_NEXT asks for the root's next sibling, so null proves there is no second root.
    Expect(TreeItem(dialog.tree, TVGN_NEXT, root) == nullptr, "one root in the folder tree");
    ExpectText(ItemText(installer, dialog.tree, root), DesktopName(), "the folder tree's root");
    return dialog;
}

void ExpectFolderDialogDrawn(const ScreenImage& image, const FolderDialog& dialog) {
    const RECT client = ClientRectOnScreen(dialog.window);
    const RECT tree = ClientRectOnScreen(dialog.tree);
    for (const auto& [what, region, colour] :
         {std::tuple{"the folder dialog above its tree",
                     RECT{client.left, client.top, client.right, tree.top},
                     SystemColour(COLOR_BTNFACE)},
          std::tuple{"the folder tree", tree, SystemColour(COLOR_WINDOW)}}) {
        // Only the commonest colour counts, so text, icons and the selection may cover part of a
        // region.
        const std::uint32_t commonest = CommonestColour(image, region);
        Expect(commonest == colour, std::string(what) + " drawn in " + ColourText(colour) +
                                        ", most common is " + ColourText(commonest));
    }
}

std::wstring SelectedItemText(const InstallerProcess& installer, const FolderDialog& dialog) {
    const HTREEITEM selected = TreeItem(dialog.tree, TVGN_CARET);
    return selected == nullptr ? std::wstring() : ItemText(installer, dialog.tree, selected);
}

// Just after the dialog opens, the shell's browser may still drop a selection (seen under
// Wine now and then); it is sent again every 200 ms until the tree shows it.
void SelectFolder(const InstallerProcess& installer, const FolderDialog& dialog,
                  const std::wstring& folder) {
    const size_t size = (folder.size() + 1) * sizeof(wchar_t);
    RemoteMemory path(installer.Get(), size);
    path.Write(0, folder.c_str(), size);
    const HWND ok = FindChild(dialog.window, L"Button", L"OK");
    std::wstring selected;
    // Zero makes the first pass send at once, as the tick count is normally far past 200 by then.
    ULONGLONG sent = 0;
    try {
        WaitFor(Quoted(folder) + " selected in the folder dialog", [&] {
            if (GetTickCount64() - sent >= 200) {
                Send(dialog.window, BFFM_SETSELECTIONW, TRUE, path.At());
                sent = GetTickCount64();
            }
            selected = SelectedItemText(installer, dialog);
            // A tree item holds just its own name, not its path, so the last part of folder is
            // what can be compared.
            return selected == LeafName(folder) && IsWindowEnabled(ok);
        });
    } catch (const Failure& failure) {
        throw Failure(std::string(failure.what()) + " (selected: " + Quoted(selected) +
                      (IsWindowEnabled(ok) ? ", OK enabled)" : ", OK disabled)"));
    }
}

} // namespace e2e
