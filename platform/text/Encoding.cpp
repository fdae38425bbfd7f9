#include "platform/text/Encoding.h"

#include <climits>
#include <windows.h>

#include "platform/base/Error.h"

namespace platform {

namespace {

int CheckedLength(size_t size) {
    if (size > INT_MAX) {
        throw Error("Text too long to convert");
    }
    return static_cast<int>(size);
}

constexpr unsigned Utf8CodePage = 65001;

// text in code page codePage.
std::string NarrowFromWide(unsigned codePage, std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = CheckedLength(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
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
    return NarrowFromWide(ShiftJisCodePage, text);
}

std::optional<std::string> ShiftJisFromWideExactly(std::wstring_view text) {
    std::string bytes = ShiftJisFromWide(text);
    if (WideFromShiftJis(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

std::string Utf8FromWide(std::wstring_view text) {
    return NarrowFromWide(Utf8CodePage, text);
}

} // namespace platform
