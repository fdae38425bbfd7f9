#include "bench/driver/CpuTime.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <winternl.h>

#include "bench/driver/Measure.h"

namespace bench {

namespace {

// The leading fields of an entry of the system's process list (SystemProcessInformation).
struct ProcessEntry {
    ULONG NextEntryOffset;
    ULONG NumberOfThreads;
    LARGE_INTEGER WorkingSetPrivateSize;
    ULONG HardFaultCount;
    ULONG NumberOfThreadsHighWatermark;
    ULONGLONG CycleTime;
    LARGE_INTEGER CreateTime;
    LARGE_INTEGER UserTime;
    LARGE_INTEGER KernelTime;
    UNICODE_STRING ImageName;
    LONG BasePriority;
    HANDLE UniqueProcessId;
};

constexpr NTSTATUS BufferTooSmall = static_cast<NTSTATUS>(0xC0000004);
constexpr SYSTEM_INFORMATION_CLASS ProcessList = static_cast<SYSTEM_INFORMATION_CLASS>(5);

double Milliseconds(ULONGLONG hundredsOfNanoseconds) {
    return static_cast<double>(hundredsOfNanoseconds) / 10000.0;
}

double Milliseconds(FILETIME time) {
    return Milliseconds((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// Wine 8's GetProcessTimes answers for the calling process whatever process it is asked
// about; its process list has each process's own times.
bool RunsOnWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::vector<char> SystemProcessList() {
    std::vector<char> list(256 * 1024);
    for (;;) {
        ULONG needed = 0;
        const NTSTATUS status = NtQuerySystemInformation(ProcessList, list.data(),
                                                         static_cast<ULONG>(list.size()), &needed);
        if (status != BufferTooSmall) {
            if (status < 0) {
                throw CannotMeasure("no process list: status " + std::to_string(status));
            }
            return list;
        }
        list.resize(std::max<size_t>(list.size() * 2, needed));
    }
}

double FromProcessList(DWORD processId) {
    const std::vector<char> list = SystemProcessList();
    for (size_t at = 0;;) {
        ProcessEntry entry;
        std::memcpy(&entry, list.data() + at, sizeof entry);
        if (reinterpret_cast<ULONG_PTR>(entry.UniqueProcessId) == processId) {
            return Milliseconds(static_cast<ULONGLONG>(entry.UserTime.QuadPart) +
                                static_cast<ULONGLONG>(entry.KernelTime.QuadPart));
        }
        if (entry.NextEntryOffset == 0) {
            throw CannotMeasure("process " + std::to_string(processId) +
                                " is not in the process list");
        }
        at += entry.NextEntryOffset;
    }
}

} // namespace

double CpuMilliseconds(HANDLE process, DWORD processId) {
    if (RunsOnWine()) {
        return FromProcessList(processId);
    }
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        throw CannotMeasure("no processor time of process " + std::to_string(processId));
    }
    return Milliseconds(kernel) + Milliseconds(user);
}

} // namespace bench
