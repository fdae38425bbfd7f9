#include "platform/DllSearch.h"

#include <windows.h>

namespace platform {

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up at run time, so that the program still starts on a Windows 7 without it.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) {
        return nullptr;
    }
    const FARPROC function = GetProcAddress(kernel32, "SetDefaultDllDirectories");
    // Through void(*)(), which GCC lets any function pointer become without a warning.
    return reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void (*)()>(function));
}

bool SearchSystem32Only() {
    const SetDefaultDllDirectoriesFunction setDefaultDllDirectories =
        FindSetDefaultDllDirectories();
    return setDefaultDllDirectories != nullptr &&
           setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

bool SearchWithoutCurrentFolder() {
    return SetDllDirectoryW(L"") != FALSE;
}

bool SearchCurrentFolderLast() {
    return SetSearchPathMode(BASE_SEARCH_PATH_ENABLE_SAFE_SEARCHMODE |
                             BASE_SEARCH_PATH_PERMANENT) != FALSE;
}

} // namespace

void RestrictDllSearchToSystem32() {
    if (!SearchSystem32Only()) {
        OutputDebugStringW(SearchWithoutCurrentFolder()
                               ? L"DLL search: the program's own folder is still searched\n"
                               : L"DLL search: not restricted\n");
    }
    if (!SearchCurrentFolderLast()) {
        OutputDebugStringW(L"DLL search: SearchPathW still looks in the current folder first\n");
    }
}

} // namespace platform
