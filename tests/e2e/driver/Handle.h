/*
 * Null is the one empty state here: a moved-from or closed object goes back to it, so the handle
 * is closed once, by the object that holds it last.
 */
#pragma once

#include <utility>
#include <windows.h>

namespace e2e {

// Owns one kernel handle (process, thread, file) and closes it.
class Handle {
public:
    Handle() = default;
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, CreateThread with null; turning the
    // former into null lets operator bool test for both.
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() { Close(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void Close() {
        if (handle_ != nullptr) {
            CloseHandle(std::exchange(handle_, nullptr));
        }
    }

private:
    HANDLE handle_ = nullptr;
};

} // namespace e2e
