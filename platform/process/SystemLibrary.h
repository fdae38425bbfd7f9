#pragma once

#include <string>

#include <windows.h>

#include "platform/base/UniqueHandle.h"

namespace platform {

struct FreeLibraryCloser {
    void operator()(HMODULE library) const { FreeLibrary(library); }
};

// A DLL of Windows loaded by its full path in the system folder, never from anywhere else,
// for what the program needs only now and then and so does not load at start-up.
class SystemLibrary {
public:
    // Fails with "Cannot load %s".
    explicit SystemLibrary(const wchar_t* name);

    // The library's function name as a pointer of type Function. Fails with "%s has no %s".
    template <class Function> Function Find(const char* name) const {
        // Through void (*)(), which any function pointer may become without a warning.
        return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Address(name)));
    }

private:
    FARPROC Address(const char* name) const;

    std::string name_;
    UniqueHandle<HMODULE, FreeLibraryCloser> library_;
};

} // namespace platform
