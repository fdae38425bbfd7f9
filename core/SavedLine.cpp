#include "core/SavedLine.h"

#include <algorithm>
#include <optional>

#include "core/Lines.h"

namespace core {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

enum class TByteOrder { LittleEndian, BigEndian };

// The byte order that a UTF-16 byte order mark at the start of text names, if it has one.
// Neither FF FE nor FE FF begins a Shift-JIS or a UTF-8 text.
std::optional<TByteOrder> Utf16Order(std::string_view text) {
    if (text.substr(0, 2) == "\xFF\xFE") {
        return TByteOrder::LittleEndian;
    }
    if (text.substr(0, 2) == "\xFE\xFF") {
        return TByteOrder::BigEndian;
    }
    return std::nullopt;
}

unsigned char Byte(std::string_view text, size_t at) {
    return static_cast<unsigned char>(text[at]);
}

// The code unit at at, which with the byte after it is inside text.
char16_t CodeUnit(std::string_view text, size_t at, TByteOrder order) {
    const unsigned first = Byte(text, at);
    const unsigned second = Byte(text, at + 1);
    return static_cast<char16_t>(order == TByteOrder::LittleEndian ? first | second << 8
                                                                   : first << 8 | second);
}

// The first line of a UTF-16 text after its byte order mark, as little-endian code units.
std::string Utf16FirstLine(std::string_view text, TByteOrder order) {
    std::string line;
    for (size_t at = 2; at + 1 < text.size(); at += 2) {
        const char16_t unit = CodeUnit(text, at, order);
        if (unit == u'\n') {
            break;
        }
        if (unit != u'\r') {
            line += static_cast<char>(unit & 0xFF);
            line += static_cast<char>(unit >> 8);
        }
    }
    return line;
}

enum class TUtf8 { Invalid, SingleBytesOnly, WithMultiByte };

// The length of the UTF-8 sequence that starts at at, or 0 where none does: a lead byte, then
// as many continuation bytes as it asks for, with no overlong form, no surrogate and nothing
// above U+10FFFF.
size_t Utf8SequenceAt(std::string_view text, size_t at) {
    const unsigned lead = Byte(text, at);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    const unsigned second = Byte(text, at + 1);
    if (second < low || second > high) {
        return 0;
    }
    for (size_t next = at + 2; next < at + length; ++next) {
        if ((Byte(text, next) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

TUtf8 Utf8KindOf(std::string_view text) {
    TUtf8 kind = TUtf8::SingleBytesOnly;
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            return TUtf8::Invalid;
        }
        if (length > 1) {
            kind = TUtf8::WithMultiByte;
        }
        at += length;
    }
    return kind;
}

// "U+00E9", "U+1F600": at least four hexadecimal digits.
std::string CodePointName(char32_t character) {
    std::string digits;
    for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), "0123456789ABCDEF"[rest & 0xF]);
    }
    return "U+" + digits;
}

} // namespace

bool HoldsFirstLineEnd(std::string_view start, size_t from) {
    if (const std::optional<TByteOrder> order = Utf16Order(start)) {
        for (size_t at = std::max<size_t>(2, from - from % 2); at + 1 < start.size(); at += 2) {
            if (CodeUnit(start, at, *order) == u'\n') {
                return true;
            }
        }
        return false;
    }
    return start.find('\n', from) != std::string_view::npos;
}

TSavedLine SavedFirstLine(std::string_view text) {
    if (const std::optional<TByteOrder> order = Utf16Order(text)) {
        return {TLineEncoding::Utf16, Utf16FirstLine(text, *order)};
    }
    std::string line = FirstLine(text);
    // A UTF-8 byte order mark says UTF-8; bytes that are not UTF-8 after it are the file's own
    // fault, and are read as Shift-JIS, as a file without it is.
    if (line.rfind(Utf8Mark, 0) == 0) {
        line.erase(0, Utf8Mark.size());
        const bool utf8 = Utf8KindOf(line) != TUtf8::Invalid;
        return {utf8 ? TLineEncoding::Utf8 : TLineEncoding::ShiftJis, std::move(line)};
    }
    // Without a mark, a line is UTF-8 when its bytes are UTF-8 and hold at least one multi-byte
    // sequence. Japanese in Shift-JIS is almost never UTF-8: its lead bytes 0x81 to 0x9F cannot
    // begin a UTF-8 sequence, and the other bytes of a Shift-JIS text would have to follow one
    // another just as UTF-8's do (some pairs of half-width katakana, such as ﾏｽ, do: the package
    // command writes those in UTF-8 after the mark). A line of ASCII alone reads the same either
    // way.
    const bool utf8 = Utf8KindOf(line) == TUtf8::WithMultiByte;
    return {utf8 ? TLineEncoding::Utf8 : TLineEncoding::ShiftJis, std::move(line)};
}

std::string SavedAsUtf16Message(std::string_view path) {
    return std::string(path) + " is saved as UTF-16; save it as ANSI or UTF-8";
}

std::string NotShiftJisMessage(std::string_view path, size_t position, char32_t character) {
    return "The character " + CodePointName(character) + " at position " +
           std::to_string(position) + " of the first line of " + std::string(path) +
           " cannot be written in Shift-JIS";
}

} // namespace core
