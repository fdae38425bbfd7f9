#include "package/SignCommand.h"

#include <windows.h>

#include "package/Failure.h"
#include "package/Files.h"
#include "platform/base/FileHandle.h"
#include "platform/text/Encoding.h"

namespace package {

namespace {

// The most of what the command printed that a message quotes: its end, where tools say why
// they failed.
constexpr size_t QuotedCharacters = 2000;

// What the command printed, as text: UTF-8 when its bytes are, else code page 932, in which
// Japanese Windows' tools write to a pipe.
std::wstring PrintedText(const std::string& bytes) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text = length > 0 || bytes.empty() ? platform::WideFromUtf8(bytes)
                                                    : platform::WideFromShiftJis(bytes);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    if (text.size() > QuotedCharacters) {
        text = L"..." + text.substr(text.size() - QuotedCharacters);
    }
    return text;
}

struct TRun {
    DWORD exitCode;
    std::string printed;
};

// Runs the command line with its output and errors into a pipe, and reads the pipe to its end.
TRun Run(std::wstring commandLine, const std::wstring& name) {
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) {
        throw Failed(L"Could not run the sign command on \"" + name + L"\"",
                     L"\"" + name + L"\" の署名コマンドを実行できませんでした", GetLastError());
    }
    const platform::KernelHandle readEnd(reading);
    platform::KernelHandle writeEnd(writing);
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        const DWORD error = GetLastError();
        throw Failed(L"The sign command for \"" + name + L"\" could not be started: " + commandLine,
                     L"\"" + name + L"\" の署名コマンドを開始できませんでした: " + commandLine,
                     error);
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    // Only the command holds the pipe's write end now: the reading ends with the command.
    writeEnd.Close();
    std::string printed;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(reading, block, sizeof(block), &read, nullptr) && read > 0) {
        printed.append(block, read);
    }
    WaitForSingleObject(process.Get(), INFINITE);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.Get(), &exitCode);
    return {exitCode, printed};
}

std::wstring WhatItPrinted(const std::string& printed, bool japanese) {
    const std::wstring text = PrintedText(printed);
    if (text.empty()) {
        return japanese ? L"コマンドは何も出力しませんでした" : L"it printed nothing";
    }
    return (japanese ? L"コマンドの出力: " : L"it printed: ") + text;
}

} // namespace

void Sign(const std::wstring& command, const std::wstring& path, const std::wstring& name,
          bool (*signed_)(const std::wstring& path)) {
    const TRun run = Run(SignCommandLine(command, path), name);
    if (run.exitCode != 0) {
        throw TRefusal({L"The sign command failed on \"" + name + L"\" with exit code " +
                            std::to_wstring(run.exitCode) + L"; no package was made; " +
                            WhatItPrinted(run.printed, false),
                        L"\"" + name + L"\" の署名コマンドが終了コード " +
                            std::to_wstring(run.exitCode) +
                            L" で失敗しました。パッケージは作成していません。" +
                            WhatItPrinted(run.printed, true)});
    }
    if (!signed_(path)) {
        throw TRefusal({L"After the sign command, \"" + name +
                            L"\" carries no signature; no package was made; " +
                            WhatItPrinted(run.printed, false),
                        L"署名コマンドの後も \"" + name +
                            L"\" に署名がありません。パッケージは作成していません。" +
                            WhatItPrinted(run.printed, true)});
    }
}

} // namespace package
