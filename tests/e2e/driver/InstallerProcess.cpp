/*
 * Turns the empty result of the process object's own timed wait into a Failure, so callers get a
 * plain exit code.
 */
#include "tests/e2e/driver/InstallerProcess.h"

#include "tests/e2e/driver/Check.h"

namespace e2e {

DWORD WaitForExit(const InstallerProcess& installer, DWORD limit) {
    const std::optional<DWORD> code = installer.WaitForExit(limit);
    if (!code) {
        throw Failure("timed out waiting for the installer to end");
    }
    return *code;
}

} // namespace e2e
