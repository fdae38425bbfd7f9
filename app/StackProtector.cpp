// The stack protector's guard, and what ends the program when the protector or a fortified
// function (memcpy and its kin, checked against the size of their target) finds an overrun.
//
// GCC's own versions, all in one object of its libssp, seed the guard in a constructor that
// calls CryptAcquireContextA before wWinMain. That loads bcrypt.dll and crypt32.dll by the
// default DLL search, from the program's folder first, before wWinMain restricts the search to
// System32: a DLL planted beside the program would run. Every function of that object is
// defined here, so the linker never takes it (as LibraryThrows.cpp does for the C++ library);
// the fortified functions themselves still come from libssp and end here through __chk_fail.
//
// The guard is seeded from what kernel32 gives without loading anything (the counters, the
// time, the process and thread ids) and from addresses that ASLR places anew at every start,
// as Microsoft's compiler seeds its own. A protected function checks on return that the guard
// is what it was on entry, so the seed is set before any such function runs: by the first
// constructor of all, called from the C runtime's start-up, which nothing protects. This file
// is compiled without the protector (CMakeLists.txt), so the seeding function holds no guard
// itself.
#include <cstdint>

#include <intrin.h>
#include <windows.h>

namespace {

// The exit code of a failed check: the status with which Windows' own fail-fast ends a
// process whose stack cookie was overwritten.
constexpr UINT OverrunExitCode = 0xC0000409; // STATUS_STACK_BUFFER_OVERRUN

// One step of splitmix64: every bit of value reaches every bit of the result.
std::uint64_t Mix(std::uint64_t state, std::uint64_t value) {
    state += value + 0x9E3779B97F4A7C15u;
    state = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9u;
    state = (state ^ (state >> 27)) * 0x94D049BB133111EBu;
    return state ^ (state >> 31);
}

std::uint64_t Seed() {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const int onTheStack = 0;
    std::uint64_t seed = Mix(0, static_cast<std::uint64_t>(counter.QuadPart));
    seed = Mix(seed, __rdtsc());
    seed = Mix(seed, GetTickCount64());
    seed = Mix(seed, (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime);
    seed = Mix(seed, (std::uint64_t{GetCurrentProcessId()} << 32) | GetCurrentThreadId());
    seed = Mix(seed, reinterpret_cast<std::uintptr_t>(&onTheStack));
    seed = Mix(seed, reinterpret_cast<std::uintptr_t>(&Seed));
    seed = Mix(seed, reinterpret_cast<std::uintptr_t>(GetProcessHeap()));
    return Mix(seed, reinterpret_cast<std::uintptr_t>(GetModuleHandleW(L"kernel32.dll")));
}

[[noreturn]] void EndAtOnce() {
    // Nothing of the process is trusted any more: no handler, no box, no flushing of files.
    TerminateProcess(GetCurrentProcess(), OverrunExitCode);
    __builtin_trap();
}

} // namespace

extern "C" {

// Read by every protected function on entry and on return (a pointer-sized number, as GCC
// reads it). Seeded before any of them runs; constant-initialised, so that no initialiser of
// the C++ start-up can set it again after the seed.
constinit std::uintptr_t __stack_chk_guard = 0xBB40E64Eu;

} // extern "C"

namespace {

// The first constructor of all (101 is the first priority a program may take): the C++
// start-up runs the others, those of protected code among them, after it. Its own frame is
// live while the guard changes, so it never holds a guard, whatever the file is compiled with.
__attribute__((constructor(101), no_stack_protector)) void SeedStackGuard() {
    const std::uint64_t seed = Seed();
    const auto guard =
        static_cast<std::uintptr_t>(seed ^ (sizeof(std::uintptr_t) < sizeof seed ? seed >> 32 : 0));
    if (guard != 0) {
        __stack_chk_guard = guard;
    }
}

} // namespace

extern "C" {

// A protected function found its guard overwritten.
[[noreturn]] void __stack_chk_fail() {
    EndAtOnce();
}

// What code built as position independent calls in place of __stack_chk_fail.
[[noreturn]] void __stack_chk_fail_local() {
    EndAtOnce();
}

// A fortified function was asked to write past the end of its target.
[[noreturn]] void __chk_fail() {
    EndAtOnce();
}

} // extern "C"
