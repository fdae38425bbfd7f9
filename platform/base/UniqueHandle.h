#pragma once

#include <utility>

namespace platform {

// The value that is no handle, for the kinds of handle where that is nullptr.
template <class Handle> struct NullHandle {
    static Handle Value() { return Handle{}; }
};

// Owns one handle and gives it back to the system with Closer, once. Invalid::Value() is the
// value the system gives for no handle of this kind; an empty UniqueHandle holds it.
template <class Handle, class Closer, class Invalid = NullHandle<Handle>> class UniqueHandle {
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
    // Whether this holds a handle.
    explicit operator bool() const { return handle_ != Invalid::Value(); }
    void Close() {
        if (*this) {
            Closer{}(handle_);
            handle_ = Invalid::Value();
        }
    }
    // Forgets the handle without closing it, for one the system has closed already.
    Handle Release() { return std::exchange(handle_, Invalid::Value()); }

private:
    Handle handle_ = Invalid::Value();
};

} // namespace platform
