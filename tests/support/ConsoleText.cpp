#include "tests/support/ConsoleText.h"

#include <windows.h>

#include "platform/base/FileHandle.h"

namespace support {

std::wstring ConsoleText() {
    const platform::FileHandle console =
        platform::OpenFileHandle(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!console || !GetConsoleScreenBufferInfo(console.Get(), &info)) {
        return {};
    }
    std::wstring text;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console.Get(), line.data(), static_cast<DWORD>(line.size()),
                                    COORD{0, row}, &read);
        line.resize(line.find_last_not_of(L' ') + 1);
        text += line + L"\n";
    }
    return text;
}

} // namespace support
