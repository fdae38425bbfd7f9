#include "package/Interruption.h"

#include <atomic>
#include <windows.h>

#include "package/Text.h"

namespace package {

namespace {

std::atomic<bool> interrupted{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        interrupted = true;
        return TRUE;
    }
    return FALSE;
}

} // namespace

void CatchInterruption() {
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void ExpectNotInterrupted() {
    if (interrupted) {
        throw TRefusal({L"Stopped by Ctrl+C; no package was made.",
                        L"Ctrl+C で中止しました。パッケージは作成していません。"});
    }
}

} // namespace package
