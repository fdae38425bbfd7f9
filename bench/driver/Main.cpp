// Measures the installer against its baselines under one load, side by side, and prints a
// table of the runs and one line a figure with its goal: start-up against a bare window
// built the same way, the start without a marker against a bare program that shows the same
// box, installing lists of 1 KB to 500 MB against a plain copy that saves the same file, and
// the shipped program's size. Exits with 1 when something could not be
// measured (a program that failed, a list that came out wrong), else 0, whatever the figures.
//
//   bench_driver --x86 BUILD --x64 BUILD --work FOLDER [--memory FOLDER] [--quick]
//
// BUILD is a build folder holding Orvandale_FileInstaller.exe, bench\bare_window.exe,
// bench\bare_box.exe, bench\copy_baseline.exe and bench\save_steps.exe; FOLDER, made fresh and
// removed at the end, takes copies of them and the lists. --memory names a folder, made and removed
// likewise, on a drive kept in memory: the lists are then installed there too, where a flush costs
// nothing and what is left is the programs' own work, and the goals of the installs are judged
// there, with the disk's figures beside them. --quick makes fewer runs, with lists up to 10 MB.

#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <windows.h>

#include <timeapi.h>

#include "bench/driver/Install.h"
#include "bench/driver/Measure.h"
#include "bench/driver/Program.h"
#include "bench/driver/Report.h"
#include "bench/driver/StartUp.h"
#include "bench/driver/Statistics.h"
#include "bench/driver/Windows.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowSearch.h"

namespace {

using namespace bench;

constexpr double MB = 1024.0 * 1024.0;
// The memory goal: a peak working set while installing, less the bare window's own peak in the
// same run, of at most 1.1 times the list and this much more.
constexpr double ListMemory = 1.1;
constexpr double FixedMemory = 4 * MB;
// The goals of the times: start-up against its baselines, installing against the copy, for
// lists of 100 MB and more, whose save outweighs the steps every install takes, and for a list
// of 10 MB, whose save takes some ten times as long as those steps.
constexpr double StartLimit = 1.05;
constexpr double InstallLimit = 1.2;
constexpr double TenMegabyteInstallLimit = 2.0;

struct Options {
    std::vector<std::pair<std::string, std::wstring>> builds; // architecture, build folder
    std::wstring work;
    std::wstring memory; // none: the lists are installed on the disk only
    bool quick = false;
};

// The copies of one architecture's programs that the runs start.
struct Stage {
    std::string architecture;
    std::wstring build;
    std::wstring installer;  // beside a marker
    std::wstring noMarker;   // in a folder of its own
    std::wstring bareWindow; // in a folder of its own
    std::wstring bareBox;    // in a folder of its own
    std::wstring baseline;   // the copy baseline
    std::wstring saveSteps;  // the install's steps, each timed
    std::wstring result;     // where it reports
};

// A drive the lists are installed on.
struct Drive {
    std::wstring list; // the list of learning files both save there
    std::string name;  // "memory", "disk"
    // Whether the goals of the installs are judged on it; the other's figures are named so.
    bool judged = true;
    std::string Named(const std::string& what) const { return judged ? what : what + ", " + name; }
};

struct ListSize {
    size_t bytes;
    std::string name;
    int runs;
    int quickRuns;
    // The install's goal against the copy; none (0) for the small lists, whose time is mostly
    // the steps that an install takes whatever the list's size (reading UserDirectory.txt,
    // taking the turn, opening and checking the files, making the new one and giving it the
    // list's descriptor): some 3 ms under Wine (the table of steps), against a copy of 1 KB
    // that takes about 1 ms on the memory drive, and of 1 MB some 3.5 ms, which the install
    // takes 1.7 to 2 times, right at a goal of 2 times.
    double limit;
};

const std::vector<ListSize> ListSizes = {
    {1024, "1 KB", 11, 3, 0},
    {1024 * 1024, "1 MB", 11, 3, 0},
    {10 * 1024 * 1024, "10 MB", 7, 3, TenMegabyteInstallLimit},
    {100 * 1024 * 1024, "100 MB", 10, 0, InstallLimit},
    {500 * 1024 * 1024, "500 MB", 6, 0, InstallLimit},
};

const std::string Usage =
    "usage: bench_driver --x86 BUILD --x64 BUILD --work FOLDER [--memory FOLDER] [--quick]";

Options ParseArguments(int count, wchar_t** arguments) {
    Options options;
    for (int i = 1; i < count; ++i) {
        const std::wstring name = arguments[i];
        if (name == L"--quick") {
            options.quick = true;
        } else if ((name == L"--x86" || name == L"--x64") && i + 1 < count) {
            options.builds.emplace_back(support::Utf8(name.substr(2)), arguments[++i]);
        } else if (name == L"--work" && i + 1 < count) {
            options.work = arguments[++i];
        } else if (name == L"--memory" && i + 1 < count) {
            options.memory = arguments[++i];
        } else {
            throw CannotMeasure(Usage);
        }
    }
    if (options.builds.empty() || options.work.empty()) {
        throw CannotMeasure(Usage);
    }
    return options;
}

std::wstring CopyInto(const std::wstring& file, const std::wstring& folder) {
    support::MakeFolders(folder);
    const std::wstring copy = folder + file.substr(file.find_last_of(L'\\'));
    support::CopyInto(file, copy);
    return copy;
}

// Orvandale as the installer finds it: UserDirectory.txt at its fixed place names the user
// data directory on drive, whose list the runs save.
const std::wstring HostUserDirectory = L"C:\\Program Files\\Orvandale\\UserDirectory.txt";

void PointHostAt(const Drive& drive) {
    const std::wstring data = drive.list.substr(0, drive.list.rfind(L"\\FileInfo\\"));
    support::MakeFolders(HostUserDirectory.substr(0, HostUserDirectory.rfind(L'\\')));
    support::MakeFolders(data + L"\\FileInfo");
    support::WriteBytes(HostUserDirectory, platform::ShiftJisFromWide(data) + "\r\n");
}

Drive DriveIn(const std::wstring& folder, const std::string& name, bool judged) {
    return {folder + L"\\data\\FileInfo\\FileInfo_PC.txt", name, judged};
}

Stage MakeStage(const std::string& architecture, const std::wstring& build,
                const std::wstring& work) {
    const std::wstring folder = work + L"\\" + platform::WideFromShiftJis(architecture);
    const std::wstring installer = build + L"\\Orvandale_FileInstaller.exe";
    Stage stage;
    stage.architecture = architecture;
    stage.build = build;
    stage.installer = CopyInto(installer, folder + L"\\installer");
    support::WriteBytes(folder + L"\\installer\\DBF_" + platform::WideFromShiftJis(TestList::Code) +
                            L".txt",
                        "英単語 基礎 ベンチマーク\r\n1.0\r\n");
    stage.noMarker = CopyInto(installer, folder + L"\\no-marker");
    stage.bareWindow = CopyInto(build + L"\\bench\\bare_window.exe", folder + L"\\bare");
    stage.bareBox = CopyInto(build + L"\\bench\\bare_box.exe", folder + L"\\bare-box");
    stage.baseline = CopyInto(build + L"\\bench\\copy_baseline.exe", folder + L"\\baseline");
    stage.saveSteps = CopyInto(build + L"\\bench\\save_steps.exe", folder + L"\\baseline");
    stage.result = folder + L"\\baseline\\result.txt";
    return stage;
}

HWND BareWindow(DWORD processId) {
    return support::ShownTopLevelWindow(processId, L"BareWindow");
}

// Measures the start-ups and returns the median of the bare window's peak working sets.
double MeasureStartUp(const Stage& stage, int runs, Report& report) {
    PrintLine("Start-up, " + stage.architecture + ": " + std::to_string(runs) + " runs");
    const std::string name = stage.architecture + " start-up";
    std::vector<StartSample> bare, installer, noMarker, bareBox;
    struct Contender {
        const std::wstring& exe;
        FirstShown shown;
        std::vector<StartSample>& samples;
    };
    const Contender contenders[] = {{stage.bareWindow, BareWindow, bare},
                                    {stage.installer, ShownInstallerWindow, installer},
                                    {stage.noMarker, ShownBox, noMarker},
                                    {stage.bareBox, ShownBox, bareBox}};
    // Each round starts them in turn, each round with the next one first, so that none always
    // follows the same one. The first round only warms the prefix up.
    for (int round = 0; round <= runs; ++round) {
        for (size_t turn = 0; turn < std::size(contenders); ++turn) {
            const Contender& next = contenders[(round + turn) % std::size(contenders)];
            const StartSample sample = TimeStart(next.exe, next.shown);
            if (round > 0) {
                next.samples.push_back(sample);
            }
        }
    }
    const auto series =
        [&](const std::string& what, const std::string& unit,
            const std::vector<StartSample>& program, const std::vector<StartSample>& baseline,
            const std::string& baselineName, double StartSample::*value, double scale) {
            Series row{what, unit, {}, {}, baselineName, value == &StartSample::cpuMilliseconds};
            for (size_t run = 0; run < program.size(); ++run) {
                row.program.push_back(program[run].*value / scale);
                row.baseline.push_back(baseline[run].*value / scale);
            }
            report.Add(RatioFigure(row, StartLimit));
            report.Add(std::move(row));
        };
    series(name + " to window", "ms", installer, bare, "bare window", &StartSample::milliseconds,
           1);
    series(name + " CPU time", "ms", installer, bare, "bare window", &StartSample::cpuMilliseconds,
           1);
    series(name + " peak working set", "MB", installer, bare, "bare window",
           &StartSample::peakWorkingSet, MB);
    series(stage.architecture + " no marker, start to box", "ms", noMarker, bareBox, "bare box",
           &StartSample::milliseconds, 1);

    std::vector<double> barePeaks;
    for (const StartSample& sample : bare) {
        barePeaks.push_back(sample.peakWorkingSet);
    }
    return Median(barePeaks);
}

// The runs of one size of list on one drive, each install paired with the copy next to it.
struct InstallRuns {
    Series time;
    Series toBox;
    Series memory;
    std::vector<double> beyondBare; // MB
};

// barePeak: the bare window's peak working set in this run, in bytes.
InstallRuns RunInstalls(const Stage& stage, const Drive& drive, const std::string& what,
                        const TestList& list, int runs, double barePeak) {
    PointHostAt(drive);
    const double bytes = static_cast<double>(list.Size());
    InstallRuns made{{drive.Named(what), "ns/B", {}, {}, "copy baseline"},
                     {drive.Named(what + " to the box"), "ns/B", {}, {}, "copy baseline"},
                     {drive.Named(what + " peak memory"), "x list", {}, {}, "copy baseline"},
                     {}};
    for (int run = 0; run < runs; ++run) {
        // Each run with the other one first, so that neither always follows the same one.
        InstallSample program, baseline;
        const auto timeProgram = [&] { program = TimeInstall(stage.installer, drive.list, list); };
        const auto timeBaseline = [&] {
            baseline = TimeCopyBaseline(stage.baseline, drive.list, stage.result, list);
        };
        if (run % 2 == 0) {
            timeProgram();
            timeBaseline();
        } else {
            timeBaseline();
            timeProgram();
        }
        made.time.program.push_back(program.nanoseconds / bytes);
        made.time.baseline.push_back(baseline.nanoseconds / bytes);
        made.toBox.program.push_back(program.nanosecondsToBox / bytes);
        // The copy shows no box: its whole time.
        made.toBox.baseline.push_back(baseline.nanoseconds / bytes);
        made.memory.program.push_back(program.peakWorkingSet / bytes);
        made.memory.baseline.push_back(baseline.peakWorkingSet / bytes);
        made.beyondBare.push_back((program.peakWorkingSet - barePeak) / MB);
    }
    return made;
}

// Installs lists of size on each drive, the judged one first, and reports the judged drive's
// figures with the others' times beside them.
void MeasureInstall(const Stage& stage, const ListSize& size, const TestList& list, int runs,
                    double barePeak, const std::vector<Drive>& drives, Report& report) {
    const std::string what = stage.architecture + " install " + size.name;
    PrintLine("Install, " + stage.architecture + ", " + size.name +
              " list: " + std::to_string(runs) + " runs a drive");
    std::vector<InstallRuns> made;
    for (const Drive& drive : drives) {
        made.push_back(RunInstalls(stage, drive, what, list, runs, barePeak));
    }
    for (size_t at = 0; at < drives.size(); ++at) {
        Figure time = RatioFigure(made[at].time, size.limit);
        if (!drives[at].judged) {
            time.goal = "none: the disk's, beside the above";
            time.result = "reported";
        } else if (size.limit == 0) {
            time.goal = "none: the fixed steps (steps above)";
            time.result = "reported";
        }
        report.Add(time);
    }
    InstallRuns& judged = made.front();
    Figure toBox = RatioFigure(judged.toBox, 0);
    toBox.goal = "none: the copy shows no box";
    toBox.result = "reported";
    report.Add(toBox);
    // The program's figure is its peak beyond the bare window's, the baseline's the list.
    const double bytes = static_cast<double>(list.Size());
    const double beyond = Median(judged.beyondBare);
    const double limit = (ListMemory * bytes + FixedMemory) / MB;
    Figure memory{drives.front().Named(what + " peak - bare"),
                  "MB",
                  beyond,
                  bytes / MB,
                  "<= 1.1x list + 4 MB",
                  beyond <= limit ? "pass" : "miss",
                  HalvesMoved(judged.beyondBare)};
    memory.middleHalf = MiddleHalfOf(judged.beyondBare);
    memory.ofRatios = false;
    report.Add(memory);
    for (InstallRuns& runsOfDrive : made) {
        report.Add(std::move(runsOfDrive.time));
        if (&runsOfDrive == &judged) {
            report.Add(std::move(judged.toBox));
            report.Add(std::move(judged.memory));
        }
    }
}

// Times each of the steps of one install of a small list on each drive, once.
void MeasureSteps(const Stage& stage, const std::vector<Drive>& drives, Report& report) {
    PrintLine("Steps of an install, " + stage.architecture + ", 1 KB list");
    const TestList list(1024);
    for (const Drive& drive : drives) {
        PointHostAt(drive);
        report.AddSteps(
            stage.architecture + " " + drive.name,
            TimeSteps(stage.saveSteps, HostUserDirectory, drive.list, stage.result, list));
    }
}

double FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        throw CannotMeasure("no size of " + support::Utf8(path));
    }
    return static_cast<double>((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) |
                               data.nFileSizeLow);
}

void MeasureSize(const Stage& stage, Report& report) {
    const double program = FileSize(stage.build + L"\\Orvandale_FileInstaller.exe");
    const double bare = FileSize(stage.build + L"\\bench\\bare_window.exe");
    report.Add(Figure{stage.architecture + " program size", "B", program, bare, "<= 300000 bytes",
                      program <= 300000 ? "pass" : "miss", 0});
}

// Runs measure, and reports what it could not measure as such.
template <class Measure> void Attempt(Report& report, const std::string& what, Measure measure) {
    try {
        measure();
    } catch (const std::exception& failure) {
        PrintLine("  could not measure " + what + ": " + failure.what());
        report.NotMeasured(what, failure.what());
    }
}

int Run(const Options& options) {
    support::RemoveTree(options.work);
    std::vector<Drive> drives;
    if (!options.memory.empty()) {
        support::RemoveTree(options.memory);
        drives.push_back(DriveIn(options.memory, "memory", true));
    }
    drives.push_back(DriveIn(options.work, "disk", drives.empty()));
    std::vector<Stage> stages;
    for (const auto& [architecture, build] : options.builds) {
        stages.push_back(MakeStage(architecture, build, options.work));
    }
    Report report;
    const int startRuns = options.quick ? 7 : 61;
    std::map<std::string, double> barePeaks; // by architecture
    for (const Stage& stage : stages) {
        Attempt(report, stage.architecture + " start-up",
                [&] { barePeaks[stage.architecture] = MeasureStartUp(stage, startRuns, report); });
    }
    for (const ListSize& size : ListSizes) {
        const int runs = options.quick ? size.quickRuns : size.runs;
        if (runs == 0) {
            continue;
        }
        const TestList testList(size.bytes);
        for (const Stage& stage : stages) {
            Attempt(report, stage.architecture + " install " + size.name, [&] {
                const auto barePeak = barePeaks.find(stage.architecture);
                if (barePeak == barePeaks.end()) {
                    throw CannotMeasure("no bare window's peak to set the memory beside");
                }
                MeasureInstall(stage, size, testList, runs, barePeak->second, drives, report);
            });
        }
    }
    for (const Stage& stage : stages) {
        Attempt(report, stage.architecture + " steps of an install",
                [&] { MeasureSteps(stage, drives, report); });
    }
    for (const Stage& stage : stages) {
        // The 32-bit program is the one publishers ship.
        if (stage.architecture == "x86") {
            Attempt(report, "x86 program size", [&] { MeasureSize(stage, report); });
        }
    }
    support::RemoveTree(options.work);
    if (!options.memory.empty()) {
        support::RemoveTree(options.memory);
    }
    if (const int again = Program::StartsMadeAgain(); again > 0) {
        report.Note("the system refused " + std::to_string(again) +
                    " starts at first (ERROR_INTERNAL_ERROR, as Wine does now and then on a busy "
                    "machine); each was made once more, and timed from then.");
    }
    report.Print();
    return report.Complete() ? 0 : 1;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    try {
        // Sleep(1) then sleeps about a millisecond, as the polls need.
        timeBeginPeriod(1);
        return Run(ParseArguments(count, arguments));
    } catch (const std::exception& failure) {
        PrintLine(std::string("could not measure: ") + failure.what());
        return 1;
    }
}
