#pragma once

#include <string>

#include "bench/driver/TestList.h"

namespace bench {

// One save of a list.
struct InstallSample {
    double nanoseconds = 0;    // the time it took
    double peakWorkingSet = 0; // the saving program's peak working set, in bytes
};

// Writes list to listPath, starts installer (beside its marker, with Orvandale's
// UserDirectory.txt naming the list's user data directory), clicks its OK button and times
// it until the completion box shows; then ends it, and checks that the list came out
// installed.
InstallSample TimeInstall(const std::wstring& installer, const std::wstring& listPath,
                          const TestList& list);

// Writes list to listPath and has the copy baseline save it, which times itself and reports
// to resultPath; then checks that the list is as it was.
InstallSample TimeCopyBaseline(const std::wstring& baseline, const std::wstring& listPath,
                               const std::wstring& resultPath, const TestList& list);

} // namespace bench
