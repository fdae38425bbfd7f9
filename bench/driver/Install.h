#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bench/driver/TestList.h"

namespace bench {

// One save of a list.
struct InstallSample {
    double nanoseconds = 0;      // the time it took, to the list replaced
    double nanosecondsToBox = 0; // the installer's, on to its completion box
    double peakWorkingSet = 0;   // the saving program's peak working set, in bytes
};

// Starts installer (beside its marker, with Orvandale's UserDirectory.txt naming the list's
// user data directory), and once its window is ready presses its OK button, writes list to
// listPath, lets the button go and times it from there until the new list has replaced the old
// one, and on until the completion box shows; then ends it, and checks that the list came out
// installed.
InstallSample TimeInstall(const std::wstring& installer, const std::wstring& listPath,
                          const TestList& list);

// Starts the copy baseline, and once it is ready writes list to listPath, has it save it and
// times it until the new list has replaced the old one; it reports its peak working set to
// resultPath. Then checks that the list is as it was.
//
// Both are timed alike, by this program: from the signal that starts the save (the click, the
// event) until the list's name holds the new list. Both write the list just before the timed
// save, so that each save begins as soon after the list's own writing as the other: on this
// virtual disk a write begun a second after the previous save and flush took ten times as
// long, at times, as one begun at once.
InstallSample TimeCopyBaseline(const std::wstring& baseline, const std::wstring& listPath,
                               const std::wstring& resultPath, const TestList& list);

// The steps of one install, each its name and nanoseconds, in order.
using Steps = std::vector<std::pair<std::string, double>>;

// Puts list in place at listPath and has the program saveSteps (bench/SaveSteps.cpp) take the
// installer's steps on it, each timed once, with the UserDirectory.txt at userDirectory; reads
// what it reports to resultPath. Then checks that the list came out installed.
Steps TimeSteps(const std::wstring& saveSteps, const std::wstring& userDirectory,
                const std::wstring& listPath, const std::wstring& resultPath, const TestList& list);

} // namespace bench
