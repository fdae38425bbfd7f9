#include "bench/driver/Install.h"

#include <sstream>
#include <windows.h>

#include "bench/driver/Measure.h"
#include "bench/driver/Poll.h"
#include "bench/driver/Program.h"
#include "bench/driver/Windows.h"
#include "platform/base/FileHandle.h"
#include "platform/process/SystemRandom.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"
#include "tests/support/WindowSearch.h"

namespace bench {

namespace {

const std::wstring OkButton = L"Ｏ Ｋ";
const std::wstring Completed = L"学習ファイルのインストールが完了しました";

// How long a save of size bytes may take before the benchmark gives up on it: far more than
// any save has taken.
DWORD SaveLimit(size_t size) {
    return 60000 + static_cast<DWORD>(size / 4000);
}

// When PutList says the list was last written: long before any save, so that a save's new
// list reads as newer even where the file system's clock moves in steps of a few milliseconds
// (Linux stamps a file with the time of its last timer tick).
constexpr FILETIME PutTime{0x256D4000, 0x01BF53EB}; // 2000-01-01 00:00 UTC

// Puts the list in place, on the disk, dated PutTime: the timed save then flushes its own bytes
// only, not the list's too (ext4 writes out a file's unwritten bytes with the next flush that
// commits its journal), which made the runs of the large lists vary by a quarter.
void PutList(const std::wstring& listPath, const TestList& list) {
    support::WriteBytes(listPath, list.Original());
    const platform::FileHandle file =
        platform::OpenFileHandle(listPath, GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!file || !SetFileTime(file.Get(), nullptr, nullptr, &PutTime) ||
        !FlushFileBuffers(file.Get())) {
        throw CannotMeasure("could not put the list on the disk");
    }
}

// An event of a name of its own, which the copy baseline opens by name.
class Event {
public:
    Event()
        : name_(L"Local\\OrvandaleBench." + std::to_wstring(platform::SystemRandom())),
          event_(CreateEventW(nullptr, TRUE, FALSE, name_.c_str())) {
        if (!event_) {
            throw CannotMeasure("could not make an event");
        }
    }

    const std::wstring& Name() const { return name_; }
    HANDLE Get() const { return event_.Get(); }
    void Set() const {
        if (!SetEvent(event_.Get())) {
            throw CannotMeasure("could not set an event");
        }
    }

private:
    std::wstring name_;
    platform::KernelHandle event_;
};

// When the file at path was last written. Asked by name, with no handle opened, so that it never
// stands in the way of a program that opens the file for itself alone.
ULONGLONG LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        throw CannotMeasure("no time of the list's last write");
    }
    return (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

bool IsListReplaced(const std::wstring& listPath) {
    constexpr ULONGLONG put = (ULONGLONG{PutTime.dwHighDateTime} << 32) | PutTime.dwLowDateTime;
    return LastWritten(listPath) != put;
}

// Polls for probe while program saves, as long as a save of list may take, every period
// milliseconds (0: as often as the system lets this thread run).
template <class Probe>
auto WhileSaving(const Program& program, const std::string& what, const TestList& list,
                 DWORD period, Probe probe) {
    return PollFor(
        what, SaveLimit(list.Size()),
        [&] {
            // Asked first: a program that saved and ended in between has its save seen.
            const bool ended = program.Ended();
            auto found = probe();
            if (!found && ended) {
                throw CannotMeasure("the program ended before " + what);
            }
            return found;
        },
        period);
}

// The nanoseconds from calling signal, which has program save the list at listPath, until the
// new list has taken the list's name: the program and its baseline alike are timed so, by
// this program, from one signal to the same event. The new list takes the old one's name in
// one rename; it is watched for without a pause, so that the time is known to some
// microseconds.
template <class Signal>
double TimeToListReplaced(const Program& program, const std::wstring& listPath,
                          const TestList& list, Signal signal) {
    const int64_t start = Now();
    signal();
    WhileSaving(program, "the list replaced", list, 0, [&] { return IsListReplaced(listPath); });
    return static_cast<double>(Now() - start);
}

// Presses the button as a user does before letting it go: it is drawn pressed, and nothing is
// clicked yet. Sent, so that it is drawn so when this returns.
void Press(HWND button) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1), SMTO_NORMAL,
                            30000, &result) == 0) {
        throw CannotMeasure("the installer's OK button could not be pressed");
    }
}

// Lets the pressed button go, which clicks it. Posted: the click opens a modal box, which would
// hold a sent message until the box closed.
void Release(HWND button) {
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
}

HWND ReadyWindow(const Program& installer) {
    const HWND window = PollFor("the installer's window", 30000, [&] {
        if (installer.Ended()) {
            throw CannotMeasure("the installer ended before it showed its window");
        }
        return ShownInstallerWindow(installer.Id());
    });
    WaitUntilIdle(window);
    if (const HWND box = ShownBox(installer.Id())) {
        throw CannotMeasure("the installer showed " + BoxSays(box) + " at start");
    }
    return window;
}

} // namespace

InstallSample TimeInstall(const std::wstring& installer, const std::wstring& listPath,
                          const TestList& list) {
    Program program(installer);
    const HWND ok = support::FindChild(ReadyWindow(program), L"Button", OkButton);
    if (ok == nullptr) {
        throw CannotMeasure("the installer's window has no OK button");
    }
    // Timed from the button's release, where a user's click takes effect, as the copy is from
    // its event: the button drawn pressed before is not the install's.
    Press(ok);
    PutList(listPath, list);
    InstallSample sample;
    const int64_t start = Now();
    sample.nanoseconds = TimeToListReplaced(program, listPath, list, [&] { Release(ok); });
    const HWND box =
        WhileSaving(program, "the completion box", list, 1, [&] { return ShownBox(program.Id()); });
    sample.nanosecondsToBox = static_cast<double>(Now() - start);
    sample.peakWorkingSet = program.PeakWorkingSet();
    if (support::FindChild(box, L"Static", Completed) == nullptr) {
        throw CannotMeasure("the installer showed " + BoxSays(box) +
                            " instead of the completion box");
    }
    program.End();
    list.ExpectInstalled(support::ReadBytes(listPath));
    return sample;
}

InstallSample TimeCopyBaseline(const std::wstring& baseline, const std::wstring& listPath,
                               const std::wstring& resultPath, const TestList& list) {
    const Event ready, go;
    Program program(baseline, L"\"" + listPath + L"\" \"" + resultPath + L"\" " + ready.Name() +
                                  L" " + go.Name());
    if (WaitForSingleObject(ready.Get(), 30000) != WAIT_OBJECT_0) {
        throw CannotMeasure("the copy baseline did not get ready");
    }
    PutList(listPath, list);
    InstallSample sample;
    sample.nanoseconds = TimeToListReplaced(program, listPath, list, [&] { go.Set(); });
    const DWORD code = program.WaitForExit(SaveLimit(list.Size()));
    if (code != 0) {
        throw CannotMeasure("the copy baseline failed with exit code " + std::to_string(code));
    }
    std::istringstream result(support::ReadBytes(resultPath));
    if (!(result >> sample.peakWorkingSet)) {
        throw CannotMeasure("the copy baseline reported nothing");
    }
    list.ExpectUnchanged(support::ReadBytes(listPath));
    return sample;
}

Steps TimeSteps(const std::wstring& saveSteps, const std::wstring& userDirectory,
                const std::wstring& listPath, const std::wstring& resultPath,
                const TestList& list) {
    PutList(listPath, list);
    Program program(saveSteps, L"\"" + userDirectory + L"\" " +
                                   platform::WideFromShiftJis(TestList::Code) + L" \"" +
                                   resultPath + L"\"");
    const DWORD code = program.WaitForExit(SaveLimit(list.Size()));
    if (code != 0) {
        throw CannotMeasure("the steps' program failed with exit code " + std::to_string(code));
    }
    Steps steps;
    std::istringstream lines(support::ReadBytes(resultPath));
    for (std::string line; std::getline(lines, line);) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            throw CannotMeasure("the steps' program reported \"" + line + "\"");
        }
        steps.emplace_back(line.substr(0, tab), std::stod(line.substr(tab + 1)));
    }
    list.ExpectInstalled(support::ReadBytes(listPath));
    return steps;
}

} // namespace bench
