#include "msi/ActionTexts.h"

#include "cli/ExitCode.h"
#include "platform/text/DecimalText.h"

namespace msi {

namespace {

using platform::WideDecimal;

constexpr wchar_t Program[] = L"Orvandale_FileInstaller.exe";

bool IsJapanese(TLanguage language) {
    return language == TLanguage::Japanese;
}

std::wstring NotSwitchedOn(TLanguage language) {
    return IsJapanese(language) ? L"学習ファイルを有効にできませんでした。"
                                : L"The learning file was not switched on. ";
}

} // namespace

std::wstring RunningText(TLanguage language, int run, int runs, unsigned long seconds) {
    if (IsJapanese(language)) {
        return std::wstring(Program) + L" が学習ファイルを有効にしています (" + WideDecimal(runs) +
               L" 回中 " + WideDecimal(run) + L" 回目、" + WideDecimal(seconds) + L" 秒経過)";
    }
    return std::wstring(Program) + L" is switching the learning file on (run " + WideDecimal(run) +
           L" of " + WideDecimal(runs) + L", " + WideDecimal(seconds) + L" s so far)";
}

std::wstring PauseText(TLanguage language, int nextRun, int runs, unsigned long seconds) {
    if (IsJapanese(language)) {
        return L"ほかのプログラムが学習ファイル一覧を使用しています。" + WideDecimal(seconds) +
               L" 秒後に " + Program + L" をもう一度実行します (" + WideDecimal(runs) + L" 回中 " +
               WideDecimal(nextRun) + L" 回目)";
    }
    return L"Another program holds the list; " + std::wstring(Program) + L" runs again in " +
           WideDecimal(seconds) + L" s (run " + WideDecimal(nextRun) + L" of " + WideDecimal(runs) +
           L")";
}

std::wstring NotSwitchedOnText(TLanguage language, std::optional<unsigned long> exitCode,
                               unsigned long timeoutSeconds, const std::wstring& logFile) {
    const bool japanese = IsJapanese(language);
    std::wstring why;
    if (exitCode) {
        const auto code = static_cast<cli::ExitCode>(*exitCode);
        why = japanese
                  ? std::wstring(Program) + L" は終了コード " + WideDecimal(*exitCode) + L" (" +
                        std::wstring(cli::ExitCodeMeaningInJapanese(code)) + L") で終了しました。"
                  : std::wstring(Program) + L" ended with exit code " + WideDecimal(*exitCode) +
                        L" (" + std::wstring(cli::ExitCodeMeaning(code)) + L"). ";
    } else {
        why = japanese ? std::wstring(Program) + L" が " + WideDecimal(timeoutSeconds) +
                             L" 秒以内に終了しなかったため、終了させました。"
                       : std::wstring(Program) + L" did not end within " +
                             WideDecimal(timeoutSeconds) + L" seconds and was ended. ";
    }
    return NotSwitchedOn(language) + why +
           (japanese ? L"インストールは元に戻されます。プログラムのログ: "
                     : L"The installation is rolled back. The program's log: ") +
           logFile;
}

std::wstring ActionFailedText(TLanguage language, const std::wstring& error) {
    return NotSwitchedOn(language) + error;
}

} // namespace msi
