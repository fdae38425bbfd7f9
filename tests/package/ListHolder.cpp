// Holds a file as another program would hold Orvandale's list: open, shared with nobody, for a
// few seconds, then lets it go.
//
//   list_holder.exe FILE SECONDS
//
// Prints "held" once the file is open, so that a script waits for that rather than for a
// time. Exits 0 after letting it go, 1 when it cannot open the file.

#include <cstdio>
#include <cwchar>
#include <windows.h>

#include "platform/base/FileHandle.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: list_holder.exe FILE SECONDS\n", stderr);
        return 1;
    }
    const platform::FileHandle file =
        platform::OpenFileHandle(argv[1], GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING);
    if (!file) {
        std::fprintf(stderr, "cannot open the file: error %lu\n", GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000);
    return 0;
}
