#include "platform/dialogs/PathDialog.h"

#include <cwchar>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <ole2.h>
#include <shlobj.h>

#include "platform/base/Error.h"
#include "platform/base/GrowingBuffer.h"
#include "platform/process/SystemLibrary.h"
#include "platform/text/Encoding.h"

namespace platform {

namespace {

// The shell's folder browser and the OLE it needs, loaded when the dialog is first shown
// rather than at the program's start, and kept for the rest of the run.
struct ShellFunctions {
    SystemLibrary shell32{L"shell32.dll"};
    SystemLibrary ole32{L"ole32.dll"};
    decltype(&SHBrowseForFolderW) BrowseForFolder =
        shell32.Find<decltype(&SHBrowseForFolderW)>("SHBrowseForFolderW");
    decltype(&SHGetPathFromIDListEx) PathFromIdList =
        shell32.Find<decltype(&SHGetPathFromIDListEx)>("SHGetPathFromIDListEx");
    decltype(&OleInitialize) InitializeOle = ole32.Find<decltype(&OleInitialize)>("OleInitialize");
    decltype(&OleUninitialize) UninitializeOle =
        ole32.Find<decltype(&OleUninitialize)>("OleUninitialize");
    decltype(&CoTaskMemFree) FreeTaskMemory = ole32.Find<decltype(&CoTaskMemFree)>("CoTaskMemFree");
};

const ShellFunctions& Shell() {
    static const ShellFunctions functions;
    return functions;
}

constexpr wchar_t Title[] = L"Select directory";
// The shell's "Make New Folder" button has this id in Windows and in Wine alike.
constexpr int CreateButtonId = 0x3746;
// Where the dialog keeps its Browsing while the filter below is installed.
constexpr wchar_t BrowsingProperty[] = L"platform.TsPathDialog";
// No path in Windows is longer, \\?\ paths included.
constexpr DWORD LongestPath = 32768;

// OLE on the calling thread, which the new-style browser needs, for as long as this lives.
// A thread that has it already (S_FALSE) is counted once more and given back as it was.
class OleSession {
public:
    OleSession() : initialised_(SUCCEEDED(Shell().InitializeOle(nullptr))) {}
    ~OleSession() {
        if (initialised_) {
            Shell().UninitializeOle();
        }
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool initialised_;
};

std::wstring CurrentFolder() {
    // The folder's length when it fits, else the size it needs, its terminating null included.
    return ReadIntoGrowingBuffer(MAX_PATH, [](wchar_t* buffer, size_t size) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(size), buffer);
        if (length == 0) {
            throw InOutError(GetLastError());
        }
        return static_cast<size_t>(length);
    });
}

// Puts the process's current folder back, whatever the dialog did to it, when this goes.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() : folder_(CurrentFolder()) {}
    ~CurrentFolderKeeper() { SetCurrentDirectoryW(folder_.c_str()); }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

private:
    std::wstring folder_;
};

struct TaskMemoryFree {
    void operator()(void* memory) const { Shell().FreeTaskMemory(memory); }
};
// An item list the shell allocated for us.
using ItemIdList = std::unique_ptr<std::remove_pointer_t<PIDLIST_ABSOLUTE>, TaskMemoryFree>;

// The file-system path of a shell item, or empty for an item without one (the computer).
// The shell fails alike for a buffer too short and for an item without a path, and a result
// that fills the buffer may have been cut, so the buffer grows up to the longest path there is.
std::wstring FileSystemPath(PCIDLIST_ABSOLUTE item) {
    return ReadIntoGrowingBuffer(MAX_PATH, [&](wchar_t* buffer, size_t size) {
        if (Shell().PathFromIdList(item, buffer, static_cast<DWORD>(size), GPFIDL_DEFAULT)) {
            const size_t length = std::wcslen(buffer);
            if (length + 1 < size) {
                return length;
            }
        }
        return size >= LongestPath ? size_t{0} : size;
    });
}

bool IsExistingFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The item's path as Shift-JIS bytes when it is an existing folder and Shift-JIS can spell
// every character of its path; the program cannot work with any other folder.
std::optional<std::string> UsableFolder(PCIDLIST_ABSOLUTE item) {
    const std::wstring path = FileSystemPath(item);
    if (path.empty() || !IsExistingFolder(path)) {
        return std::nullopt;
    }
    return ShiftJisFromWideExactly(path);
}

// What the dialog's callbacks share while it is open.
struct Browsing {
    std::wstring initialFolder; // selected when the dialog opens; empty for the desktop
    bool usable = false;        // whether the selected item is a folder "OK" may take
    WNDPROC shellProcedure = nullptr;
};

Browsing& BrowsingOf(HWND dialog) {
    return *static_cast<Browsing*>(GetPropW(dialog, BrowsingProperty));
}

// The browser decides on "OK" by itself as well, and Wine does so after telling us of the
// new selection, which would enable it on a folder the program cannot use. Every such
// decision passes through here and is overruled for an unusable selection.
LRESULT CALLBACK FilterEnableOk(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Browsing& browsing = BrowsingOf(dialog);
    const WNDPROC shellProcedure = browsing.shellProcedure;
    if (message == BFFM_ENABLEOK) {
        lParam = lParam && browsing.usable;
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(shellProcedure));
        RemovePropW(dialog, BrowsingProperty);
    }
    return CallWindowProcW(shellProcedure, dialog, message, wParam, lParam);
}

void InstallEnableOkFilter(HWND dialog, Browsing& browsing) {
    SetPropW(dialog, BrowsingProperty, &browsing);
    browsing.shellProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FilterEnableOk)));
}

void OnInitialized(HWND dialog, Browsing& browsing) {
    SetWindowTextW(dialog, Title);
    SetDlgItemTextW(dialog, IDOK, L"OK");
    SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
    SetDlgItemTextW(dialog, CreateButtonId, L"Create");
    InstallEnableOkFilter(dialog, browsing);
    if (!browsing.initialFolder.empty()) {
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE,
                     reinterpret_cast<LPARAM>(browsing.initialFolder.c_str()));
    }
}

void OnSelectionChanged(HWND dialog, Browsing& browsing, PCIDLIST_ABSOLUTE item) {
    // Wine reports the tree's root, the desktop, with no item list at all, and its "OK" takes
    // the desktop then; the empty item list is the desktop.
    const ITEMIDLIST desktop{};
    browsing.usable = UsableFolder(item ? item : &desktop).has_value();
    // Windows has decided on "OK" before telling us, so this decides; Wine decides after, and
    // that passes through FilterEnableOk.
    SendMessageW(dialog, BFFM_ENABLEOK, 0, browsing.usable);
}

int CALLBACK OnBrowserEvent(HWND dialog, UINT event, LPARAM value, LPARAM data) {
    Browsing& browsing = *reinterpret_cast<Browsing*>(data);
    switch (event) {
    case BFFM_INITIALIZED:
        OnInitialized(dialog, browsing);
        break;
    case BFFM_SELCHANGED:
        OnSelectionChanged(dialog, browsing, reinterpret_cast<PCIDLIST_ABSOLUTE>(value));
        break;
    }
    return 0;
}

} // namespace

bool TsPathDialog::Execute(HWND owner) {
    const CurrentFolderKeeper currentFolder;
    const OleSession ole;
    Browsing browsing{WideFromShiftJis(Path)};

    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS;
    info.lpfn = OnBrowserEvent;
    info.lParam = reinterpret_cast<LPARAM>(&browsing);
    const ItemIdList chosen(Shell().BrowseForFolder(&info));
    if (!chosen) {
        return false;
    }
    if (std::optional<std::string> folder = UsableFolder(chosen.get())) {
        Path = std::move(*folder);
    }
    return true;
}

} // namespace platform
