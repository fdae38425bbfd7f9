#pragma once

#include <windows.h>

namespace platform {

// kernel32's function name as a pointer of type Function, or nullptr on a Windows that lacks
// it: looked up at run time, so that the program still starts on the oldest Windows it runs on.
template <class Function> Function FindKernel32Function(const char* name) {
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    if (kernel32 == nullptr) {
        return nullptr;
    }
    // Through void (*)(), which any function pointer may become without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(kernel32, name)));
}

} // namespace platform
