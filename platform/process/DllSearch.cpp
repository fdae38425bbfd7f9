#include "platform/process/DllSearch.h"

#include <windows.h>

#include "platform/process/Kernel32Function.h"

namespace platform {

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

bool SearchSystem32Only() {
    // Windows 8 and later, and Windows 7 with KB2533623.
    const auto setDefaultDllDirectories =
        FindKernel32Function<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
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
