#include "cli/RunLog.h"

#include <windows.h>

#include "platform/Encoding.h"
#include "platform/ExceptionText.h"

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

// value in decimal with zeros in front up to width digits.
std::string Padded(int value, size_t width) {
    const std::string digits = std::to_string(value);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

} // namespace

std::wstring LocalTimeStamp() {
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local = utc;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    const int offset = MinutesAhead(local, utc);
    const int distance = offset < 0 ? -offset : offset;
    const std::string stamp = Padded(local.wYear, 4) + "-" + Padded(local.wMonth, 2) + "-" +
                              Padded(local.wDay, 2) + " " + Padded(local.wHour, 2) + ":" +
                              Padded(local.wMinute, 2) + ":" + Padded(local.wSecond, 2) + "." +
                              Padded(local.wMilliseconds, 3) + " " + (offset < 0 ? "-" : "+") +
                              Padded(distance / 60, 2) + ":" + Padded(distance % 60, 2);
    return std::wstring(stamp.begin(), stamp.end());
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
