#include "platform/Encoding.h"

#include <climits>
#include <windows.h>

#include "platform/Error.h"

namespace platform {

namespace {

int CheckedLength(size_t size) {
    if (size > INT_MAX) {
        throw Error("Text too long to convert");
    }
    return static_cast<int>(size);
}

} // namespace

std::wstring WideFromShiftJis(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = CheckedLength(text.size());
    const int length = MultiByteToWideChar(ShiftJisCodePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(ShiftJisCodePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string ShiftJisFromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = CheckedLength(text.size());
    const int length =
        WideCharToMultiByte(ShiftJisCodePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(ShiftJisCodePage, 0, text.data(), size, bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

} // namespace platform
