// A program with the installer's stack protector (app/StackProtector.cpp), for the tests of it
// (StackProtectorTest.cpp):
//
//   stack_guard_probe guard FILE      writes to FILE the guard that a protected constructor
//                                     found, then the one wWinMain finds, in hexadecimal
//   stack_guard_probe stack COUNT     writes COUNT bytes into an array of 8 on the stack
//   stack_guard_probe memcpy COUNT    copies COUNT bytes into an array of 8 with memcpy
//
// Exits 0 after writing the guards, or 3 when an overrun went unnoticed; 2 for a wrong command
// line.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/base/FileHandle.h"
#include "platform/process/CommandLine.h"

extern "C" std::uintptr_t __stack_chk_guard;

namespace {

constexpr int Unnoticed = 3;

std::string Hexadecimal(std::uintptr_t value) {
    std::string text(2 * sizeof value, '0');
    for (size_t digit = text.size(); digit-- > 0; value >>= 4) {
        text[digit] = "0123456789abcdef"[value & 0xF];
    }
    return text;
}

// What the first protected function to run found: a constructor of the C++ start-up, run
// after the guard's own.
struct GuardAtStartUp {
    GuardAtStartUp() {
        char name[] = "constructor";
        volatile char* protectedArray = name;
        protectedArray[0] = 'C';
        found = __stack_chk_guard;
    }
    std::uintptr_t found = 0;
} guardAtStartUp;

int WriteGuards(const std::wstring& path) {
    const std::string text =
        Hexadecimal(guardAtStartUp.found) + " " + Hexadecimal(__stack_chk_guard) + "\n";
    const platform::FileHandle file =
        platform::OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    DWORD written = 0;
    return file && WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written,
                             nullptr)
               ? 0
               : 2;
}

__attribute__((noinline)) int OverrunStack(size_t count) {
    char array[8] = {};
    volatile char* bytes = array;
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = 'x';
    }
    return array[0];
}

// Outside the stack, so that only memcpy's own check can notice.
char target[8];

__attribute__((noinline)) int OverrunWithMemcpy(size_t count) {
    static const char source[64] = {};
    std::memcpy(target, source, count);
    return target[0];
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::vector<std::wstring> arguments = platform::CommandLineArguments(GetCommandLineW());
    if (arguments.size() != 2) {
        return 2;
    }
    const std::wstring& mode = arguments[0];
    if (mode == L"guard") {
        return WriteGuards(arguments[1]);
    }
    const size_t count = std::wcstoul(arguments[1].c_str(), nullptr, 10);
    if (mode == L"stack") {
        OverrunStack(count);
    } else if (mode == L"memcpy") {
        OverrunWithMemcpy(count);
    } else {
        return 2;
    }
    return Unnoticed;
}
