#pragma once

#include <windows.h>

#include "tests/e2e/driver/Poll.h"
#include "tests/support/ChildProcess.h"

namespace e2e {

// One run of the installer. A run still going when this object ends is terminated, so that a
// failed scenario leaves no installer behind.
using InstallerProcess = support::ChildProcess;

// Waits for the installer to end by itself and returns its exit code; fails with "timed out
// waiting for the installer to end" when it does not end within limit milliseconds.
DWORD WaitForExit(const InstallerProcess& installer, DWORD limit = PatientWait);

} // namespace e2e
