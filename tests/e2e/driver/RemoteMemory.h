#pragma once

#include <cstddef>
#include <string>
#include <windows.h>

namespace e2e {

// Memory allocated in another process, for messages whose parameter points to data there
// (the folder dialog's and the tree's own messages); freed again at the end.
class RemoteMemory {
public:
    RemoteMemory(HANDLE process, size_t size);
    ~RemoteMemory();
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // The address in the other process, offset bytes in.
    LPARAM At(size_t offset = 0) const {
        return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
    }
    void Write(size_t offset, const void* data, size_t size) const;
    void Read(size_t offset, void* data, size_t size) const;

private:
    HANDLE process_;
    void* address_;
    size_t size_;
};

} // namespace e2e
