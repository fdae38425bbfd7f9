#include "cli/ExitCode.h"

namespace cli {

ExitCode ExitCodeFor(platform::ErrorCause cause) {
    switch (cause) {
    case platform::ErrorCause::Read:
        return ExitCode::CannotRead;
    case platform::ErrorCause::Write:
        return ExitCode::CannotWrite;
    case platform::ErrorCause::Refused:
        return ExitCode::ListRefused;
    case platform::ErrorCause::Busy:
        return ExitCode::Busy;
    case platform::ErrorCause::Redirected:
        return ExitCode::Redirected;
    case platform::ErrorCause::Other:
        break;
    }
    return ExitCode::Unexpected;
}

namespace {

// What each code says, in English and in Japanese, as the administrators' guides' tables say it.
struct TMeaning {
    ExitCode code;
    std::wstring_view english;
    std::wstring_view japanese;
};

constexpr TMeaning Meanings[] = {
    {ExitCode::Installed, L"installed", L"インストール済み"},
    {ExitCode::Unexpected, L"unexpected failure", L"予期しないエラー"},
    {ExitCode::NoMarker, L"no marker beside the program", L"マーカー ファイルがない"},
    {ExitCode::HostNotFound, L"Orvandale not found", L"Orvandale が見つからない"},
    {ExitCode::CannotRead, L"the list or UserDirectory.txt cannot be read",
     L"学習ファイル一覧または UserDirectory.txt を読み取れない"},
    {ExitCode::CannotWrite, L"the list cannot be written, it is unchanged",
     L"学習ファイル一覧に書き込めない (変更なし)"},
    {ExitCode::ListRefused, L"the list refused", L"学習ファイル一覧の内容に問題がある"},
    {ExitCode::BadArguments, L"bad arguments", L"引数が正しくない"},
    {ExitCode::LogNotWritten, L"the log could not be written", L"ログを書き込めない"},
    {ExitCode::NotSwitchedOn, L"not switched on", L"有効になっていない"},
    {ExitCode::Redirected, L"a file refused for where its path leads",
     L"リンクなどを経由するファイルを拒否"},
    {ExitCode::Busy, L"busy, another program holds the list or UserDirectory.txt", L"使用中"},
};

// A code that is none of the program's reads as an unexpected failure.
const TMeaning& MeaningOf(ExitCode code) {
    for (const TMeaning& meaning : Meanings) {
        if (meaning.code == code) {
            return meaning;
        }
    }
    return Meanings[1]; // the unexpected failure's
}

} // namespace

std::wstring_view ExitCodeMeaning(ExitCode code) {
    return MeaningOf(code).english;
}

std::wstring_view ExitCodeMeaningInJapanese(ExitCode code) {
    return MeaningOf(code).japanese;
}

} // namespace cli
