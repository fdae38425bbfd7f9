#pragma once

#include <utility>

namespace platform {

// Owns one open Win32 file handle and closes it.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(void* handle) : handle_(handle) {}
    ~FileHandle() { Close(); }

    FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    void* Get() const { return handle_; }
    void Close();

private:
    void* handle_ = nullptr;
};

} // namespace platform
