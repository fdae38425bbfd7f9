#pragma once

#include <utility>

namespace platform {

// Owns one handle and gives it back to the system with Closer, once.
template <class Handle, class Closer> class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { Close(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    void Close() {
        if (handle_ != Handle{}) {
            Closer{}(handle_);
            handle_ = Handle{};
        }
    }
    // Forgets the handle without closing it, for one the system has closed already.
    Handle Release() { return std::exchange(handle_, Handle{}); }

private:
    Handle handle_{};
};

} // namespace platform
