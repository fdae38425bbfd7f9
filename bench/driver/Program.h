#pragma once

#include <cstdint>
#include <string>
#include <windows.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/StartProcess.h"

namespace bench {

// One run of a program under measurement. A run still going when this object ends is ended.
class Program {
public:
    // Starts exe in the folder that holds it, with arguments.
    explicit Program(const std::wstring& exe, const std::wstring& arguments = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Id() const { return started_.Id(); }
    // When it was started, on the clock of Now().
    int64_t StartedAt() const { return startedAt_; }
    bool Ended() const;

    // The processor time it has used so far, user and kernel, in milliseconds.
    double CpuMilliseconds() const;
    // The most memory it has had in its working set so far, in bytes.
    double PeakWorkingSet() const;

    // Ends it now, and waits until it has ended.
    void End();
    // Waits at most limit milliseconds for it to end by itself and returns its exit code.
    DWORD WaitForExit(DWORD limit) const;

    // How many starts the system refused at first, in this run of the benchmark.
    static int StartsMadeAgain();

private:
    support::StartedProcess Start(const std::wstring& exe, const std::wstring& arguments);

    std::wstring exe_;
    int64_t startedAt_ = 0;
    support::ChildProcess started_;
};

} // namespace bench
