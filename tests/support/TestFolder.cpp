#include "tests/support/TestFolder.h"

#include <windows.h>

#include "platform/base/GrowingBuffer.h"
#include "platform/text/Encoding.h"
#include "tests/support/Files.h"

namespace support {

namespace {

// The system's folder for temporary files, ending in a backslash.
std::wstring TempFolder() {
    return platform::ReadIntoGrowingBuffer(MAX_PATH + 1, [](wchar_t* buffer, size_t size) {
        return static_cast<size_t>(GetTempPathW(static_cast<DWORD>(size), buffer));
    });
}

std::wstring NewRoot() {
    static int count = 0;
    return TempFolder() + L"orvandale-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
}

} // namespace

TestFolder::TestFolder(const std::wstring& name) : root_(NewRoot()), path_(root_ + L"\\" + name) {
    MakeFolders(path_);
}

TestFolder::~TestFolder() {
    try {
        RemoveTree(root_);
    } catch (const Failure&) {
        // What a test leaves behind in the temporary folder fails no test.
    }
}

std::string TestFolder::Bytes() const {
    return platform::ShiftJisFromWide(path_);
}

} // namespace support
