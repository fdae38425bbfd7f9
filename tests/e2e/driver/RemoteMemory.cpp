#include "tests/e2e/driver/RemoteMemory.h"

#include "tests/e2e/driver/Check.h"

namespace e2e {

RemoteMemory::RemoteMemory(HANDLE process, size_t size)
    : process_(process),
      address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
      size_(size) {
    Expect(address_ != nullptr,
           "memory in the installer's process: error " + std::to_string(GetLastError()));
}

RemoteMemory::~RemoteMemory() {
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

void RemoteMemory::Write(size_t offset, const void* data, size_t size) const {
    Expect(offset + size <= size_, "a write inside the memory in the installer's process");
    SIZE_T written = 0;
    Expect(
        WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &written) &&
            written == size,
        "a write to the installer's process");
}

void RemoteMemory::Read(size_t offset, void* data, size_t size) const {
    Expect(offset + size <= size_, "a read inside the memory in the installer's process");
    SIZE_T read = 0;
    Expect(ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &read) &&
               read == size,
           "a read from the installer's process");
}

} // namespace e2e
