// What saving a list costs at the least: reads the file LIST whole, writes it to a new file
// beside it, flushes that to the disk and renames it over LIST in one step. Then writes to
// RESULT, as text, its own peak working set in bytes. Exits with 1, saying why on stderr, when
// any step fails. The benchmark times it from outside, as it times the installer.
//
//   copy_baseline LIST RESULT [READY GO]
//
// With READY and GO, the names of two events: once started, it sets READY and waits for GO
// before the save, as the installer waits with its window for a click; so that the benchmark
// puts LIST in place just before either saves it, and times both from its signal.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <windows.h>

#include <psapi.h>

#include "bench/Failed.h"
#include "platform/base/FileHandle.h"

namespace {

class Failed : public std::runtime_error {
public:
    explicit Failed(const std::string& step)
        : std::runtime_error(step + ": error " + std::to_string(GetLastError())) {}
};

platform::FileHandle Open(const std::wstring& path, DWORD access, DWORD disposition) {
    platform::FileHandle file =
        platform::OpenFileHandle(path, access, 0, disposition, FILE_ATTRIBUTE_NORMAL);
    if (!file) {
        throw Failed("opening a file");
    }
    return file;
}

std::string ReadWhole(const std::wstring& path) {
    const platform::FileHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) {
        throw Failed("reading the size");
    }
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size()) {
        throw Failed("reading");
    }
    return bytes;
}

void WriteFlushed(const std::wstring& path, const std::string& bytes) {
    const platform::FileHandle file = Open(path, GENERIC_WRITE, CREATE_ALWAYS);
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        throw Failed("writing");
    }
    if (!FlushFileBuffers(file.Get())) {
        throw Failed("flushing");
    }
}

void Save(const std::wstring& path) {
    const std::wstring fresh = path + L".new";
    WriteFlushed(fresh, ReadWhole(path));
    if (!MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        throw Failed("renaming");
    }
}

// Says it is ready on the event ready, and waits for the event go.
void AwaitGo(const wchar_t* ready, const wchar_t* go) {
    const platform::KernelHandle readyEvent(OpenEventW(EVENT_MODIFY_STATE, FALSE, ready));
    const platform::KernelHandle goEvent(OpenEventW(SYNCHRONIZE, FALSE, go));
    if (!readyEvent || !goEvent || !SetEvent(readyEvent.Get())) {
        throw Failed("opening the events");
    }
    if (WaitForSingleObject(goEvent.Get(), 60000) != WAIT_OBJECT_0) {
        throw Failed("waiting for the event to go");
    }
}

uint64_t PeakWorkingSet() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

void WriteResult(const std::wstring& path) {
    WriteFlushed(path, std::to_string(PeakWorkingSet()));
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    try {
        if (count != 3 && count != 5) {
            throw std::runtime_error("usage: copy_baseline LIST RESULT [READY GO]");
        }
        if (count == 5) {
            AwaitGo(arguments[3], arguments[4]);
        }
        Save(arguments[1]);
        WriteResult(arguments[2]);
        return 0;
    } catch (const std::exception& failure) {
        return bench::Failed(failure);
    }
}
