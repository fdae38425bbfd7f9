// What the MSI's custom action does with its data (msi/InstallerRun.cpp), against stand-ins for
// the installed program: never_ending.exe (NeverEnding.cpp), which hangs, with a short timeout
// in place of the action's ten minutes, and ending_at_once.exe (EndingAtOnce.cpp), which ends
// busy. What the action tells Windows Installer is recorded, and Cancel is answered as
// MsiProcessMessage answers it, through the talk's Tell.

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "msi/InstallerRun.h"
#include "platform/base/FileHandle.h"
#include "platform/process/ExecutableFolder.h"
#include "tests/support/Files.h"
#include "tests/support/Poll.h"
#include "tests/support/TestFolder.h"
#include "tests/support/Utf8.h"

namespace {

constexpr unsigned long ShortTimeout = 2000;
constexpr unsigned long LongTimeout = 60000;
constexpr unsigned int InstallFailure = 1603;
constexpr unsigned int UserExit = 1602;
constexpr msi::TLanguage Language = msi::TLanguage::English;

// What the action said, and how the user answers: Cancel at the Tell numbered cancelAt (from
// 1), if any.
struct Talk {
    std::vector<std::wstring> lines;
    std::vector<std::wstring> failures;
    std::vector<std::wstring> told;
    std::optional<size_t> cancelAt;

    msi::TInstallerTalk Talker() {
        msi::TInstallerTalk talk;
        talk.Log = [this](const std::wstring& line) { lines.push_back(line); };
        talk.Fail = [this](const std::wstring& text) { failures.push_back(text); };
        talk.Tell = [this](const std::wstring& text) {
            told.push_back(text);
            return told.size() != cancelAt;
        };
        return talk;
    }

    bool HasLine(const std::wstring& line) const {
        for (const std::wstring& logged : lines) {
            if (logged == line) {
                return true;
            }
        }
        return false;
    }

    size_t Runs() const {
        size_t runs = 0;
        for (const std::wstring& line : lines) {
            runs += line.starts_with(L"running ") ? 1 : 0;
        }
        return runs;
    }
};

// The action on its own thread, against never_ending.exe, which writes its process id to the
// log file: the stand-in, held open to see it end, once it has started.
class NeverEndingRun {
public:
    NeverEndingRun(unsigned long timeout, Talk& talk) {
        data_.Program = platform::ExecutableFolder() + L"\\never_ending.exe";
        data_.LogFile = folder_ / L"started.txt";
        action_ = std::jthread([this, timeout, &talk] {
            result_ = msi::RunProgram(data_, timeout, Language, talk.Talker());
        });
        support::PollUntil([&] {
            if (support::IsFile(data_.LogFile)) {
                const std::string id = support::ReadBytes(data_.LogFile);
                if (id.ends_with("\r\n")) {
                    standIn_ = platform::KernelHandle(OpenProcess(
                        SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, std::stoul(id)));
                }
            }
            return static_cast<bool>(standIn_);
        });
        started_ = GetTickCount64();
    }
    ~NeverEndingRun() {
        if (action_.joinable()) {
            action_.join();
        }
    }

    // The action's result, once it has returned; how long that took after the stand-in started.
    std::optional<unsigned int> Result(ULONGLONG& waited) {
        action_.join();
        waited = GetTickCount64() - started_;
        return result_;
    }

    const msi::TActionData& Data() const { return data_; }
    bool StandInStarted() const { return static_cast<bool>(standIn_); }
    bool StandInGone() const { return WaitForSingleObject(standIn_.Get(), 0) == WAIT_OBJECT_0; }

private:
    support::TestFolder folder_;
    msi::TActionData data_;
    std::optional<unsigned int> result_;
    // Joined however the run ends, even where the constructor fails, so that a failure is
    // reported, not the whole test run ended.
    std::jthread action_;
    platform::KernelHandle standIn_;
    ULONGLONG started_ = 0;
};

// A program that hangs is ended once the timeout is up, and the installation fails, saying why
// in the installation's log and as its error; it is not run again. Meanwhile the action says
// what it waits for.
TEST(InstallerRunTest, AProgramThatNeverEndsIsEndedAndTheInstallationFails) {
    Talk talk;
    NeverEndingRun run(ShortTimeout, talk);
    ULONGLONG waited = 0;
    const std::optional<unsigned int> result = run.Result(waited);

    ASSERT_TRUE(run.StandInStarted()) << "the stand-in did not start";
    EXPECT_TRUE(run.StandInGone()) << "the stand-in still runs";
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, InstallFailure);
    EXPECT_LT(waited, ShortTimeout + 5000) << "the action waited past its timeout";
    EXPECT_TRUE(talk.HasLine(L"the program did not end within 2 seconds; it was ended"));
    const std::wstring logFile = run.Data().LogFile;
    EXPECT_TRUE(talk.HasLine(L"the learning file was not switched on; the installation fails "
                             L"and is rolled back. The program's log: " +
                             logFile));
    EXPECT_EQ(talk.Runs(), 1u) << "a hung program run again";
    ASSERT_EQ(talk.failures.size(), 1u);
    EXPECT_EQ(talk.failures[0], msi::NotSwitchedOnText(Language, std::nullopt, 2, logFile));
    // At its start, then about once a second while it waited.
    ASSERT_GE(talk.told.size(), 2u);
    EXPECT_EQ(talk.told[0], msi::RunningText(Language, 1, 12, 0));
}

// Cancel while the program runs: the action ends it, and it is gone when the action returns
// 1602; nothing is said to have failed.
TEST(InstallerRunTest, ACancelWhileTheProgramRunsEndsIt) {
    Talk talk;
    talk.cancelAt = 2;
    NeverEndingRun run(LongTimeout, talk);
    ULONGLONG waited = 0;
    const std::optional<unsigned int> result = run.Result(waited);

    ASSERT_TRUE(run.StandInStarted()) << "the stand-in did not start";
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, UserExit);
    EXPECT_TRUE(run.StandInGone()) << "the stand-in still runs after the action returned";
    EXPECT_LT(waited, LongTimeout / 2) << "the cancel was heard late";
    EXPECT_EQ(talk.told.size(), 2u) << "told on after the cancel";
    EXPECT_TRUE(talk.HasLine(L"the installation was cancelled; the program was ended"));
    EXPECT_TRUE(talk.failures.empty());
    EXPECT_EQ(talk.Runs(), 1u);
}

// Cancel before a run, and during the pause after a busy run: no program is left to end, and
// no other run starts.
TEST(InstallerRunTest, ACancelBetweenRunsStartsNoOther) {
    struct Case {
        size_t cancelAt;
        size_t runs;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.cancelAt);
        const support::TestFolder folder;
        msi::TActionData data;
        data.Program = platform::ExecutableFolder() + L"\\ending_at_once.exe";
        data.HostFolder = L"1618";
        data.LogFile = folder / L"runs.txt";
        Talk talk;
        talk.cancelAt = c.cancelAt;
        EXPECT_EQ(msi::RunProgram(data, LongTimeout, Language, talk.Talker()), UserExit);
        const std::string runs =
            support::IsFile(data.LogFile) ? support::ReadBytes(data.LogFile) : "";
        EXPECT_EQ(runs.size(), c.runs * 5) << runs;
        ASSERT_EQ(talk.told.size(), c.cancelAt);
        if (c.runs == 1) {
            EXPECT_TRUE(talk.HasLine(L"exit code 1618: busy, another program holds the list or "
                                     L"UserDirectory.txt"));
            EXPECT_EQ(talk.told[1], msi::PauseText(Language, 2, 12, 5));
        }
        EXPECT_TRUE(talk.HasLine(L"the installation was cancelled"));
        EXPECT_TRUE(talk.failures.empty());
    }
}

} // namespace
