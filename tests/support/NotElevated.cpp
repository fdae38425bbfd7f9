#include "tests/support/NotElevated.h"

#include <string>
#include <windows.h>

#include "tests/support/Failure.h"

namespace support {

namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw Failure("cannot make a token that is not elevated: " + what + ": error " +
                  std::to_string(GetLastError()));
}

} // namespace

platform::KernelHandle NotElevatedToken() {
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own)) {
        Fail("OpenProcessToken");
    }
    const platform::KernelHandle ownToken(own);
    TOKEN_LINKED_TOKEN linked{};
    DWORD size = 0;
    if (!GetTokenInformation(ownToken.Get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
        Fail("TokenLinkedToken");
    }
    const platform::KernelHandle linkedToken(linked.LinkedToken);
    HANDLE primary = nullptr;
    if (!DuplicateTokenEx(linkedToken.Get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation,
                          TokenPrimary, &primary)) {
        Fail("DuplicateTokenEx");
    }
    return platform::KernelHandle(primary);
}

} // namespace support
