// What the program does when an exception escapes every handler: it ends at once, with the
// exit code of an unexpected failure, and shows nothing.
//
// The C++ library's default handler first writes the exception's type to standard error, which a
// windowed program does not have, and brings the library's name demangler (some 45 KB) into the
// program for it; then it calls abort, and the C library's abort in a windowed program shows a
// box. Run as SYSTEM (an MSI's custom action, a start-up script, Intune), the program lives in
// session 0, where nobody sees a box or can answer it: it would wait for ever, and so would
// whatever waits for it. The program catches and shows every exception it raises; this handler
// is left for a fault, where ending at once is all that can be done.
#include <exception>
#include <windows.h>

#include "cli/ExitCode.h"

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(cli::ExitCode::Unexpected));
    // TerminateProcess does not come back for this process; should it fail, the same end.
    ExitProcess(static_cast<UINT>(cli::ExitCode::Unexpected));
}
} // namespace __gnu_cxx
#endif
