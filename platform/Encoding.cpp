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

constexpr unsigned Utf8CodePage = 65001;

// text in code page codePage with flags; usedDefault, when given, tells whether a character
// had to be replaced.
std::string NarrowFromWide(unsigned codePage, DWORD flags, std::wstring_view text,
                           BOOL* usedDefault) {
    if (text.empty()) {
        return {};
    }
    const int size = CheckedLength(text.size());
    const int length =
        WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr, usedDefault);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), size, bytes.data(), length, nullptr, nullptr);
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
    return NarrowFromWide(ShiftJisCodePage, 0, text, nullptr);
}

std::optional<std::string> ShiftJisFromWideExactly(std::wstring_view text) {
    BOOL usedDefault = FALSE;
    std::string bytes = NarrowFromWide(ShiftJisCodePage, WC_NO_BEST_FIT_CHARS, text, &usedDefault);
    if (usedDefault) {
        return std::nullopt;
    }
    return bytes;
}

std::string Utf8FromWide(std::wstring_view text) {
    return NarrowFromWide(Utf8CodePage, 0, text, nullptr);
}

} // namespace platform
