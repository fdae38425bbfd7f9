#include "tests/e2e/driver/QuietRun.h"

#include <cctype>

#include "platform/base/FileHandle.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

struct Pipe {
    platform::FileHandle read;
    platform::FileHandle write; // inheritable
};

Pipe MakePipe() {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inheritable, 0)) {
        throw Failure("cannot make a pipe: error " + std::to_string(GetLastError()));
    }
    Pipe pipe{platform::FileHandle(read), platform::FileHandle(write)};
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

// Reads what the pipe holds now, without waiting for more.
void ReadAvailable(HANDLE pipe, std::string& output) {
    DWORD available = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
        std::string chunk(available, '\0');
        DWORD read = 0;
        if (!ReadFile(pipe, chunk.data(), available, &read, nullptr)) {
            return;
        }
        output.append(chunk, 0, read);
    }
}

void ExpectNoWindow(const InstallerProcess& installer) {
    const std::vector<HWND> windows = TopLevelWindows(installer.Id());
    if (!windows.empty()) {
        throw Failure("a window of the quiet run: class " + Quoted(ClassName(windows.front())) +
                      ", text " + Quoted(WindowText(windows.front())));
    }
}

bool IsTimeStamp(std::string_view text) {
    const std::string_view pattern = "dddd-dd-dd dd:dd:dd.ddd +dd:dd";
    if (text.size() != pattern.size()) {
        return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool fits = pattern[i] == 'd'   ? std::isdigit(static_cast<unsigned char>(text[i]))
                          : pattern[i] == '+' ? text[i] == '+' || text[i] == '-'
                                              : text[i] == pattern[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

} // namespace

QuietRun RunQuietly(Stage& stage, const std::wstring& arguments) {
    Pipe pipe = MakePipe();
    InstallerProcess& installer = stage.Start(arguments, pipe.write.Get());
    pipe.write.Close();
    QuietRun run;
    run.exitCode = *WaitFor(
        "the quiet run " + Quoted(arguments) + " to end",
        [&] {
            ExpectNoWindow(installer);
            ReadAvailable(pipe.read.Get(), run.output);
            return installer.ExitCode();
        },
        QuietWait);
    ReadAvailable(pipe.read.Get(), run.output);
    return run;
}

std::vector<std::string> QuietRun::Texts() const {
    return LogTexts(output);
}

std::vector<std::string> LogTexts(const std::string& log) {
    constexpr size_t StampLength = 30;
    std::vector<std::string> texts;
    for (size_t at = 0; at < log.size();) {
        const size_t end = log.find("\r\n", at);
        Expect(end != std::string::npos, "a line end after " + log.substr(at));
        const std::string line = log.substr(at, end - at);
        Expect(IsTimeStamp(line.substr(0, StampLength)) && line.substr(StampLength, 2) == "  ",
               "a time stamp and two spaces at the start of " + line);
        texts.push_back(line.substr(StampLength + 2));
        at = end + 2;
    }
    return texts;
}

std::string FileVersionOf(const std::wstring& exe) {
    DWORD ignored = 0;
    std::string data(GetFileVersionInfoSizeW(exe.c_str(), &ignored), '\0');
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (data.empty() ||
        !GetFileVersionInfoW(exe.c_str(), 0, static_cast<DWORD>(data.size()), data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &size)) {
        throw Failure("no version information in " + Utf8(exe));
    }
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionLS));
}

} // namespace e2e
