#include "bench/driver/StartUp.h"

#include "bench/driver/Measure.h"
#include "bench/driver/Poll.h"
#include "bench/driver/Program.h"
#include "tests/support/Utf8.h"

namespace bench {

StartSample TimeStart(const std::wstring& exe, const FirstShown& shown) {
    Program program(exe);
    PollFor(support::Utf8(exe) + " to show a window", 30000, [&] {
        if (program.Ended()) {
            throw CannotMeasure(support::Utf8(exe) + " ended before it showed a window");
        }
        return shown(program.Id());
    });
    StartSample sample;
    sample.milliseconds = static_cast<double>(Now() - program.StartedAt()) / 1e6;
    sample.cpuMilliseconds = program.CpuMilliseconds();
    sample.peakWorkingSet = program.PeakWorkingSet();
    program.End();
    return sample;
}

} // namespace bench
