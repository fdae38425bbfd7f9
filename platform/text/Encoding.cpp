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

// text read in code page codePage.
std::wstring WideFromNarrow(unsigned codePage, std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = CheckedLength(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The length, in code units, of the character that starts at at: 2 for a surrogate pair.
size_t CharacterLength(std::wstring_view text, size_t at) {
    return IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]) ? 2
                                                                                             : 1;
}

char32_t CodePoint(std::wstring_view character) {
    if (character.size() == 1) {
        return static_cast<char32_t>(character[0]);
    }
    return 0x10000 + ((static_cast<char32_t>(character[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(character[1]) - 0xDC00);
}

} // namespace

std::wstring WideFromShiftJis(std::string_view text) {
    return WideFromNarrow(ShiftJisCodePage, text);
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

std::optional<TNotShiftJis> FirstNotShiftJis(std::wstring_view text) {
    if (ShiftJisFromWideExactly(text)) {
        return std::nullopt;
    }
    // Shift-JIS keeps no state from one character to the next: each is tried alone.
    size_t position = 1;
    for (size_t at = 0; at < text.size(); ++position) {
        const std::wstring_view character = text.substr(at, CharacterLength(text, at));
        if (!ShiftJisFromWideExactly(character)) {
            return TNotShiftJis{position, CodePoint(character)};
        }
        at += character.size();
    }
    return std::nullopt;
}

std::string TextInCodePage(unsigned codePage, std::wstring_view text) {
    return NarrowFromWide(codePage, text);
}

std::string Utf8FromWide(std::wstring_view text) {
    return NarrowFromWide(Utf8CodePage, text);
}

std::wstring WideFromUtf8(std::string_view text) {
    return WideFromNarrow(Utf8CodePage, text);
}

} // namespace platform
