// What an install's steps after the click cost, each timed once: the steps the installer takes
// on its OK, in its order and with its calls, on the list of the Orvandale whose
// UserDirectory.txt is USERDIRECTORY, switching the learning file CODE on. The save's own
// calls of the system (opening files, asking where the list lives, writing, renaming) are timed
// through the seams its tests use, and what lies between them is named by the calls either
// side. Then a few of those steps again, each alone on a file of its own, and the whole install
// once more, now that the program has taken each step once. Writes to RESULT one line a step:
// its name, a tab, the nanoseconds it took. Exits with 1, saying why on stderr, when a step
// fails.
//
//   save_steps USERDIRECTORY CODE RESULT

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include <windows.h>

#include "bench/Failed.h"
#include "core/FileInfoList.h"
#include "core/HostPaths.h"
#include "core/Installation.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/FileSecurity.h"
#include "platform/files/LinkRule.h"
#include "platform/files/NamedMutex.h"
#include "platform/files/ReachedFile.h"
#include "platform/files/ReplaceFile.h"
#include "platform/text/Encoding.h"

namespace {

int64_t Now() {
    static const double perTick = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return 1e9 / static_cast<double>(frequency.QuadPart);
    }();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<int64_t>(static_cast<double>(counter.QuadPart) * perTick);
}

// The steps timed so far, in order: each its name and when it ended.
class Steps {
public:
    Steps() : last_(Now()) {}

    // Ends the step named name now.
    void Ended(const std::string& name) {
        const int64_t now = Now();
        lines_ += name + "\t" + std::to_string(now - last_) + "\n";
        last_ = now;
    }
    // Ends what went on since the last step, unless nothing did that took a microsecond,
    // naming it as between the last call and the next.
    void Between(const std::string& next) {
        if (Now() - last_ >= 1000) {
            Ended("  between " + lastCall_ + " and " + next);
        }
        last_ = Now();
    }
    // Times call, a call of the system that the save makes, as the step name.
    template <class Call> auto Timed(const std::string& name, Call call) {
        Between(name);
        auto result = call();
        Ended("  " + name);
        lastCall_ = name;
        return result;
    }
    void Restart() {
        last_ = Now();
        lastCall_ = "the start";
    }

    const std::string& Lines() const { return lines_; }

private:
    int64_t last_;
    std::string lastCall_ = "the start";
    std::string lines_;
};

Steps steps;

platform::FileHandle TimedOpen(const std::wstring& path, unsigned long access, unsigned long share,
                               unsigned long disposition, unsigned long flags) {
    return steps.Timed(disposition == CREATE_NEW ? "new file made" : "file opened", [&] {
        return platform::OpenFileHandle(path, access, share, disposition, flags);
    });
}

std::wstring TimedFinalPath(const platform::FileHandle& file, platform::TPathForm form) {
    return steps.Timed("final path asked", [&] { return platform::FinalPath(file, form); });
}

bool TimedRename(const platform::FileHandle& file, const std::wstring& target,
                 platform::TRenameForm form) {
    return steps.Timed(form == platform::TRenameForm::Posix ? "POSIX rename" : "plain rename",
                       [&] { return platform::RenameReplacing(file, target, form); });
}

bool TimedWrite(const platform::FileHandle& file, std::string_view data) {
    return steps.Timed("written", [&] { return platform::WriteAll(file, data); });
}

// The installer's own steps on its OK, with the save's calls timed.
void Install(const std::string& userDirectoryFile, const std::string& code) {
    steps.Restart();
    if (!platform::FileExists(platform::WideFromShiftJis(userDirectoryFile))) {
        throw std::runtime_error("no UserDirectory.txt");
    }
    steps.Ended("UserDirectory.txt found");
    const std::string list = core::FileInfoPath(core::ReadUserDataDirectory(userDirectoryFile));
    steps.Ended("user data directory read");
    const platform::NamedMutex turn(core::ListTurnName.data(), core::ListWait);
    steps.Ended("the installers' turn taken");
    const platform::TSaveCalls calls{TimedOpen, TimedFinalPath, TimedRename};
    platform::HeldFile file(platform::WideFromShiftJis(list), core::ListWait,
                            platform::LinkRuleForUsersFiles(), calls);
    steps.Between("the list held");
    steps.Ended("the list held (checked, its attributes read)");
    core::TFileInfoList fileInfo;
    fileInfo.SetText(file.ReadAll(), list);
    steps.Ended("the list read");
    fileInfo.MarkInstalled(code);
    steps.Ended("the entry switched on");
    file.Replace([&fileInfo](const platform::ContentSink& sink) { fileInfo.WriteText(sink); },
                 TimedWrite);
    steps.Between("the save's end");
}

// A file beside path made for one of the steps timed alone, removed at the end.
class Scratch {
public:
    Scratch(const std::wstring& path, DWORD access)
        : path_(path),
          file_(platform::OpenFileHandle(path, access, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
        if (!file_) {
            throw platform::InOutError(GetLastError());
        }
    }
    ~Scratch() {
        file_.Close();
        DeleteFileW(path_.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const platform::FileHandle& File() const { return file_; }

private:
    std::wstring path_;
    platform::FileHandle file_;
};

// Steps of the save taken again, each alone on files of its own beside the list.
void TimeAlone(const std::string& userDirectoryFile) {
    const std::wstring list = platform::WideFromShiftJis(
        core::FileInfoPath(core::ReadUserDataDirectory(userDirectoryFile)));
    constexpr DWORD access = GENERIC_READ | GENERIC_WRITE | READ_CONTROL | WRITE_DAC;
    const Scratch old(list + L".old-alone", access);
    const Scratch fresh(list + L".new-alone", access);
    steps.Restart();
    platform::WriteAll(fresh.File(), std::string(1024, 'x'));
    steps.Ended("alone: 1 KB written");
    if (!FlushFileBuffers(fresh.File().Get())) {
        throw platform::InOutError(GetLastError());
    }
    steps.Ended("alone: flush");
    platform::KeepSecurity(old.File(), fresh.File());
    steps.Ended("alone: descriptor kept");
    platform::FinalPath(fresh.File());
    steps.Ended("alone: final path");
    platform::ExpectReachedAsNamed(fresh.File(), list + L".new-alone",
                                   platform::LinkRuleForUsersFiles());
    steps.Ended("alone: checked as reached");
}

void WriteResult(const std::wstring& path, const std::string& text) {
    const platform::FileHandle file =
        platform::OpenFileHandle(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!file || !platform::WriteAll(file, text)) {
        throw platform::InOutError(GetLastError());
    }
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    try {
        if (count != 4) {
            throw std::runtime_error("usage: save_steps USERDIRECTORY CODE RESULT");
        }
        const std::string userDirectoryFile = platform::ShiftJisFromWide(arguments[1]);
        const std::string code = platform::ShiftJisFromWide(arguments[2]);
        const int64_t start = Now();
        Install(userDirectoryFile, code);
        const int64_t first = Now() - start;
        TimeAlone(userDirectoryFile);
        steps.Restart();
        core::SwitchOnLearningFile(
            core::FileInfoPath(core::ReadUserDataDirectory(userDirectoryFile)), code);
        steps.Ended("the whole install again, each step taken once before");
        WriteResult(arguments[3],
                    steps.Lines() + "the whole install, timed\t" + std::to_string(first) + "\n");
        return 0;
    } catch (const std::exception& failure) {
        return bench::Failed(failure);
    }
}
