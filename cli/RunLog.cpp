#include "cli/RunLog.h"

#include <cwchar>
#include <windows.h>

#include "platform/Encoding.h"
#include "platform/ExceptionText.h"

namespace cli {

namespace {

// Lets editors that do not guess encodings read the file as UTF-8.
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

long long Minutes(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    const long long ticks = static_cast<long long>(file.dwHighDateTime) << 32 | file.dwLowDateTime;
    return ticks / (10'000'000LL * 60);
}

} // namespace

std::wstring LocalTimeStamp() {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local = utc;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    const long long offset = Minutes(local) - Minutes(utc);
    const long long distance = offset < 0 ? -offset : offset;
    wchar_t stamp[40];
    std::swprintf(stamp, std::size(stamp), L"%04u-%02u-%02u %02u:%02u:%02u.%03u %lc%02lld:%02lld",
                  local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                  local.wMilliseconds, offset < 0 ? L'-' : L'+', distance / 60, distance % 60);
    return stamp;
}

TRunLog::TRunLog(const std::optional<std::wstring>& logFile) {
    if (!logFile) {
        return;
    }
    path_ = *logFile;
    try {
        file_.emplace(path_);
        if (file_->IsEmpty()) {
            file_->Append(Utf8Mark);
        }
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TRunLog::Line(std::wstring_view text) {
    const std::wstring line = LocalTimeStamp() + L"  " + std::wstring(text);
    console_.WriteLine(line);
    if (!file_ || failure_) {
        return;
    }
    try {
        file_->Append(platform::Utf8FromWide(line + L"\r\n"));
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void TRunLog::Fail(const std::exception& error) {
    file_.reset();
    failure_ = L"Cannot write the log " + path_ + L": " +
               platform::WideFromShiftJis(platform::ExceptionText(error.what()));
}

} // namespace cli
