#include "platform/process/Privilege.h"

#include <windows.h>

namespace platform {

namespace {

// Sets the privilege's state; returns whether it was enabled before, or nothing when the
// token does not hold it.
bool Adjust(HANDLE token, const LUID& luid, bool enable, bool* wasEnabled) {
    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Luid = luid;
    wanted.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    TOKEN_PRIVILEGES previous{};
    DWORD previousSize = 0;
    // Succeeds, with ERROR_NOT_ALL_ASSIGNED, for a privilege the token does not hold.
    if (!AdjustTokenPrivileges(token, FALSE, &wanted, sizeof previous, &previous, &previousSize) ||
        GetLastError() != ERROR_SUCCESS) {
        return false;
    }
    // A privilege already in the state asked for is not in the previous state.
    *wasEnabled = previous.PrivilegeCount == 0
                      ? enable
                      : (previous.Privileges[0].Attributes & SE_PRIVILEGE_ENABLED) != 0;
    return true;
}

} // namespace

TEnabledPrivilege::TEnabledPrivilege(const wchar_t* name) {
    HANDLE token = nullptr;
    LUID luid{};
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        return;
    }
    token_ = KernelHandle(token);
    if (!LookupPrivilegeValueW(nullptr, name, &luid)) {
        return;
    }
    luidLow_ = luid.LowPart;
    luidHigh_ = luid.HighPart;
    enabled_ = Adjust(token, luid, true, &wasEnabled_);
}

TEnabledPrivilege::~TEnabledPrivilege() {
    if (enabled_ && !wasEnabled_) {
        bool ignored = false;
        Adjust(token_.Get(), LUID{luidLow_, luidHigh_}, false, &ignored);
    }
}

} // namespace platform
