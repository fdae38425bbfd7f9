#include "tests/e2e/driver/ListReader.h"

#include <windows.h>

#include "platform/base/FileHandle.h"

namespace e2e {

ListReader::ListReader(const std::wstring& listPath)
    : listPath_(listPath), thread_([this] { Run(); }) {}

ListReader::~ListReader() {
    stop_ = true;
    thread_.join();
}

void ListReader::Run() {
    // Not waits for anything: how long this program holds the list and lets it go.
    constexpr DWORD Hold = 50;
    constexpr DWORD LetGo = 20;
    constexpr DWORD TryAgain = 1;
    while (!stop_) {
        platform::FileHandle list = platform::OpenFileHandle(
            listPath_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            OPEN_EXISTING);
        if (!list) {
            Sleep(TryAgain);
            continue;
        }
        ++opens_;
        Sleep(Hold);
        list.Close();
        Sleep(LetGo);
    }
}

} // namespace e2e
