#include "bench/driver/Program.h"

#include <optional>

#include <psapi.h>

#include "bench/driver/CpuTime.h"
#include "bench/driver/Measure.h"
#include "tests/support/Files.h"
#include "tests/support/Utf8.h"

namespace bench {

namespace {

int startsMadeAgain = 0;

} // namespace

// Wine 8 on a busy machine now and then refuses to start a program with ERROR_INTERNAL_ERROR,
// before any of it has run; such a start is made once more, and counted.
support::StartedProcess Program::Start(const std::wstring& exe, const std::wstring& arguments) {
    for (int attempt = 1;; ++attempt) {
        try {
            startedAt_ = Now();
            return support::StartProcessOnce(exe, support::FolderOf(exe), arguments);
        } catch (const support::StartFailure& failure) {
            if (failure.Code() != ERROR_INTERNAL_ERROR || attempt == 2) {
                throw CannotMeasure(failure.what());
            }
            ++startsMadeAgain;
        }
    }
}

int Program::StartsMadeAgain() {
    return startsMadeAgain;
}

Program::Program(const std::wstring& exe, const std::wstring& arguments)
    : exe_(exe), started_(Start(exe, arguments)) {}

bool Program::Ended() const {
    return started_.ExitCode().has_value();
}

double Program::CpuMilliseconds() const {
    return bench::CpuMilliseconds(started_.Get(), started_.Id());
}

double Program::PeakWorkingSet() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(started_.Get(), &counters, sizeof counters)) {
        throw CannotMeasure("no memory figures of " + support::Utf8(exe_));
    }
    return static_cast<double>(counters.PeakWorkingSetSize);
}

void Program::End() {
    TerminateProcess(started_.Get(), 1);
    WaitForExit(30000);
}

DWORD Program::WaitForExit(DWORD limit) const {
    const std::optional<DWORD> code = started_.WaitForExit(limit);
    if (!code) {
        throw CannotMeasure(support::Utf8(exe_) + " did not end within " +
                            std::to_string(limit / 1000) + " s");
    }
    return *code;
}

} // namespace bench
