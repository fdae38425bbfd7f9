#include "cli/RunLog.h"

#include <cstdint>
#include <windows.h>

#include "cli/ExitCode.h"
#include "platform/base/ExceptionText.h"
#include "platform/files/LinkRule.h"
#include "platform/text/DecimalText.h"
#include "platform/text/Encoding.h"

namespace cli {

namespace {

// Lets editors that do not guess encodings read the file as UTF-8.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// How far local time is ahead of UTC, in minutes; the two dates are at most a day apart.
int MinutesAhead(const SYSTEMTIME& local, const SYSTEMTIME& utc) {
    const auto date = [](const SYSTEMTIME& time) {
        return time.wYear * 10000 + time.wMonth * 100 + time.wDay;
    };
    const int days = date(local) > date(utc) ? 1 : date(local) < date(utc) ? -1 : 0;
    return (days * 24 + local.wHour - utc.wHour) * 60 + local.wMinute - utc.wMinute;
}

// The local time now, as "2026-12-22 15:31:09.123 +01:00".
std::wstring LocalTimeStamp() {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local = utc;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    const int offset = MinutesAhead(local, utc);
    const int distance = offset < 0 ? -offset : offset;
    using platform::WideDecimal;
    return WideDecimal(local.wYear, 4) + L"-" + WideDecimal(local.wMonth, 2) + L"-" +
           WideDecimal(local.wDay, 2) + L" " + WideDecimal(local.wHour, 2) + L":" +
           WideDecimal(local.wMinute, 2) + L":" + WideDecimal(local.wSecond, 2) + L"." +
           WideDecimal(local.wMilliseconds, 3) + L" " + (offset < 0 ? L"-" : L"+") +
           WideDecimal(distance / 60, 2) + L":" + WideDecimal(distance % 60, 2);
}

// "Error: unhandled exception 0xC0000005 at 0x00401A2F; exit code 1: unexpected failure", the
// exception's code and address as Microsoft's pages and debuggers write them.
std::wstring FaultText(const platform::TUnhandledFault& fault) {
    const ExitCode code = ExitCode::Unexpected;
    return L"Error: unhandled exception " + platform::WideHexadecimal(fault.Code, 8) + L" at " +
           platform::WideHexadecimal(reinterpret_cast<std::uintptr_t>(fault.Address),
                                     2 * sizeof(void*)) +
           L"; exit code " + platform::WideDecimal(static_cast<unsigned>(code)) + L": " +
           std::wstring(ExitCodeMeaning(code));
}

} // namespace

TRunLog::TRunLog(const std::optional<std::wstring>& logFile)
    : faultWords_([this](const platform::TUnhandledFault& fault) { FaultLine(FaultText(fault)); }) {
    if (!logFile) {
        return;
    }
    path_ = *logFile;
    try {
        file_.emplace(path_, platform::LinkRuleForUsersFiles());
        if (file_->IsEmpty()) {
            waiting_ = Utf8Mark;
        }
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TRunLog::Line(std::wstring_view text) {
    const std::wstring line = LocalTimeStamp() + L"  " + std::wstring(text);
    console_.WriteLine(line);
    if (!file_) {
        return;
    }
    const std::string bytes = platform::Utf8FromWide(line + L"\r\n");
    if (flushed_) {
        Append(bytes);
    } else {
        waiting_ += bytes;
    }
}

void TRunLog::Reads(const std::wstring& path) {
    if (file_ && file_->IsFile(path)) {
        Fail(L"it is " + path + L", which the installer reads.");
    }
}

void TRunLog::Flush() {
    flushed_ = true;
    if (file_) {
        Append(waiting_);
    }
    waiting_.clear();
}

void TRunLog::FaultLine(std::wstring_view text) {
    Line(text);
    if (readsChecked_ && !flushed_) {
        Flush();
    }
}

void TRunLog::Append(const std::string& bytes) {
    try {
        file_->Append(bytes);
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TRunLog::Fail(const std::exception& error) {
    Fail(platform::WideFromShiftJis(platform::ExceptionText(error.what())));
}

void TRunLog::Fail(const std::wstring& why) {
    file_.reset();
    waiting_.clear();
    failure_ = L"Cannot write the log " + path_ + L": " + why;
}

} // namespace cli
