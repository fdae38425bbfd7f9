#include "platform/process/ConsoleOutput.h"

#include <string>
#include <windows.h>

#include "platform/text/Encoding.h"

namespace platform {

namespace {

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

} // namespace

TConsoleOutput::TConsoleOutput(TStandardStream stream, TRedirectedText redirected)
    : redirected_(redirected) {
    const HANDLE inherited =
        GetStdHandle(stream == TStandardStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (inherited != nullptr && inherited != INVALID_HANDLE_VALUE &&
        GetFileType(inherited) != FILE_TYPE_UNKNOWN) {
        output_ = inherited;
    } else if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        // ERROR_ACCESS_DENIED: the program is attached to a console already.
        console_ = OpenFileHandle(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
        if (console_) {
            output_ = console_.Get();
        }
    }
    isConsole_ = output_ != nullptr && IsConsole(output_);
}

void TConsoleOutput::WriteLine(std::wstring_view text) const {
    if (output_ == nullptr) {
        return;
    }
    const std::wstring line = std::wstring(text) + L"\r\n";
    DWORD written = 0;
    if (isConsole_) {
        WriteConsoleW(output_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    } else {
        const unsigned codePage =
            redirected_ == TRedirectedText::ConsoleCodePage ? GetConsoleOutputCP() : 0;
        const std::string bytes =
            codePage != 0 ? TextInCodePage(codePage, line) : Utf8FromWide(line);
        WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

} // namespace platform
