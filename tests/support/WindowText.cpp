#include "tests/support/WindowText.h"

namespace support {

std::wstring ClassName(HWND window) {
    // A class name has at most 256 characters; the buffer holds them and the terminating zero.
    std::wstring name(257, L'\0');
    name.resize(
        static_cast<size_t>(GetClassNameW(window, name.data(), static_cast<int>(name.size()))));
    return name;
}

} // namespace support
