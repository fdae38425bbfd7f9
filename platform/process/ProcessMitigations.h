#pragma once

namespace platform {

// Which of the process mitigation policies that SetProcessMitigations asks for Windows took.
struct TProcessMitigations {
    // Junctions and other redirections that a standard user made are not followed (Windows 11,
    // Windows 10 22H2).
    bool RedirectionTrust = false;
    // No DLL from a network share or of low integrity; DLLs taken from System32 first, whatever
    // the search order (Windows 10 1511).
    bool ImageLoad = false;
    // No DLL put into the process by the system's extension points: AppInit_DLLs, window hooks,
    // input methods, Winsock providers (Windows 8).
    bool ExtensionPoints = false;
    // A handle that is not open ends the process rather than failing one call (Windows 8).
    bool StrictHandleChecks = false;
};

// Sets, for the rest of the process's life, the mitigation policies of a process that trusts
// nothing a standard user made: the first three above. Each is asked for on its own, looked up
// at run time (SetProcessMitigationPolicy comes with Windows 8), so a Windows that lacks the
// function or a policy refuses only that and the program runs on as before. Says which were set;
// StrictHandleChecks stays false.
TProcessMitigations SetProcessMitigations();

// Sets strict handle checks, as SetProcessMitigations sets the others, and says whether it did.
// Only once the standard handles have been looked at: a program of the Windows subsystem may be
// handed values that are no open handles in them, and under strict checks the look itself would
// end the process (STATUS_INVALID_HANDLE).
bool SetStrictHandleChecks();

} // namespace platform
