#pragma once

#include <stdexcept>
#include <string>
#include <windows.h>

#include "platform/base/FileHandle.h"
#include "tests/support/Failure.h"

namespace support {

// A program that has been started: its process handle, open while this lives, and its id.
struct StartedProcess {
    platform::KernelHandle process;
    DWORD id = 0;
};

// The program could not be started. what() says "cannot start EXE: error N" in UTF-8.
class StartFailure : public Failure {
public:
    StartFailure(const std::wstring& exe, DWORD code);
    // The system's error number.
    DWORD Code() const { return code_; }

private:
    DWORD code_;
};

// Starts exe with currentFolder as its current folder. Its command line is exe in quotes, then
// arguments after a space when there are any. With output, an inheritable handle, the program
// gets it as its standard output and standard error, and no standard input. creationFlags go
// to CreateProcessW as they are (CREATE_NEW_CONSOLE and so on). With token, a primary token,
// the program runs with it (CreateProcessAsUserW), for instance not elevated.
StartedProcess StartProcessOnce(const std::wstring& exe, const std::wstring& currentFolder,
                                const std::wstring& arguments = {}, HANDLE output = nullptr,
                                DWORD creationFlags = 0, HANDLE token = nullptr);

// StartProcessOnce, made again up to twice when the system refuses with ERROR_INTERNAL_ERROR:
// Wine 8 on a busy machine now and then refuses a start that way before any of the program has
// run, which says nothing of the program.
StartedProcess StartProcess(const std::wstring& exe, const std::wstring& currentFolder,
                            const std::wstring& arguments = {}, HANDLE output = nullptr,
                            DWORD creationFlags = 0, HANDLE token = nullptr);

} // namespace support
