// Loads msi.dll and cabinet.dll by their names alone, with the DLL search left as Windows sets
// it, so that command.sh can show that DLLs planted beside a program are picked up at all:
// without this, a check that the package command never loads them would prove nothing.
#include <windows.h>

int wmain() {
    const bool loaded =
        LoadLibraryW(L"msi.dll") != nullptr && LoadLibraryW(L"cabinet.dll") != nullptr;
    return loaded ? 0 : 1;
}
