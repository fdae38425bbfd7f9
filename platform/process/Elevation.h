#pragma once

namespace platform {

// Whether this process runs with an administrator's full rights: elevated, as an administrator's
// "Run as administrator", a deployment tool's run as SYSTEM or a service is. Such a process
// trusts no name that a standard user can make. False where the system cannot tell.
bool IsElevated();

} // namespace platform
