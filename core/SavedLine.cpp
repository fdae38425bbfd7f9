#include "core/SavedLine.h"

#include <algorithm>
#include <optional>

#include "core/CodePage932.h"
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

// The code point of the whole UTF-8 sequence of length bytes at at.
char32_t Utf8CodePoint(std::string_view text, size_t at, size_t length) {
    constexpr unsigned leadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    char32_t character = Byte(text, at) & leadBits[length - 1];
    for (size_t next = at + 1; next < at + length; ++next) {
        character = character << 6 | (Byte(text, next) & 0x3F);
    }
    return character;
}

// What Shift-JIS reads in a text: how many characters, and whether any is a half-width
// katakana.
struct TShiftJisReading {
    size_t characters = 0;
    bool halfWidthKatakana = false;
};

// What Shift-JIS reads in text, if every character of it is one that code page 932 gives
// and none is user-defined (see ShiftJisCharacterAt).
std::optional<TShiftJisReading> ShiftJisReading(std::string_view text) {
    TShiftJisReading reading;
    for (size_t at = 0; at < text.size();) {
        const size_t length = ShiftJisCharacterAt(text, at);
        if (length == 0) {
            return std::nullopt;
        }
        reading.halfWidthKatakana =
            reading.halfWidthKatakana || (length == 1 && Byte(text, at) >= 0x80);
        reading.characters += 1;
        at += length;
    }
    return reading;
}

// Whether a Japanese title may hold character beside its kanji where a publisher typed it,
// though Shift-JIS cannot write it: Latin, Greek and Cyrillic letters with their marks, the
// punctuation and symbols (dashes, quotes, currency signs, arrows, shapes, the CJK ones, the
// full-width forms and the variation selectors that colour a symbol), and everything beyond
// U+FFFF (emoji, 𠮷). Not the letters of other scripts (Hangul, the Indian scripts, Yi),
// the CJK squares, nor an ideograph that Shift-JIS lacks (CJK Extension A, simplified Chinese).
bool MixesWithKanji(char32_t character) {
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00A0, 0x052F}, {0x1E00, 0x1FFF}, {0x2000, 0x2BFF},   {0x3000, 0x303F},
        {0xFE00, 0xFE0F}, {0xFF00, 0xFFEF}, {0x10000, 0x10FFFF}};
    return std::ranges::any_of(ranges, [character](const auto& range) {
        return character >= range.first && character <= range.second;
    });
}

// What UTF-8 reads in a text: how many characters, whether any is beyond ASCII, and whether
// any is one that Shift-JIS cannot write and a title does not mix with kanji.
struct TUtf8Reading {
    size_t characters = 0;
    bool beyondAscii = false;
    bool foreign = false;
};

// What UTF-8 reads in text, if its bytes are UTF-8.
std::optional<TUtf8Reading> Utf8Reading(std::string_view text) {
    TUtf8Reading reading;
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            return std::nullopt;
        }
        if (length > 1) {
            const char32_t character = Utf8CodePoint(text, at, length);
            reading.beyondAscii = true;
            reading.foreign =
                reading.foreign || (!ShiftJisWrites(character) && !MixesWithKanji(character));
        }
        reading.characters += 1;
        at += length;
    }
    return reading;
}

// Whether a line saved without a byte order mark is UTF-8. A line of ASCII alone (which reads
// the same either way) or whose bytes are no UTF-8 is Shift-JIS; one whose bytes are UTF-8 and
// no Shift-JIS (a code without a character, or a user-defined one's lead byte 0xF0-0xF9, with
// which every emoji begins) is UTF-8. Some bytes are both: Shift-JIS's second-level kanji begin
// with 0xE0-0xEA, UTF-8's lead bytes of three, and their second bytes and the next character's
// first byte can be UTF-8's continuation bytes (諷刺 is E6 85 8E 68, UTF-8's "慎h"); half-width
// katakana can make UTF-8's letters of two bytes (ﾏｽ is CF BD, "Ͻ"; Café in UTF-8 is "Cafﾃｩ").
// There what each reading says decides:
// - a Shift-JIS reading with a half-width katakana is not the text: UTF-8. Every UTF-8 letter
//   of two bytes begins with one (Café and Über are refused by code point, never shown as
//   katakana), and so does much of any UTF-8 text; Shift-JIS titles seldom hold them;
// - a UTF-8 reading with a character that Shift-JIS cannot write and a Japanese title does not
//   mix with kanji (see MixesWithKanji) is not the text: Shift-JIS (UTF-8 reads 茗荷谷 as CJK
//   Extension A and Hebrew);
// - else the reading with fewer characters is the text, Shift-JIS on a tie. UTF-8 read as
//   Shift-JIS has more characters than UTF-8 reads in it, unless at least as many of its
//   two-byte characters end in an ASCII byte (0x40-0x7E: a letter or one of @[\]^_`{|}~) as
//   UTF-8 reads characters of three bytes in it (two for each of four); in kanji and kana,
//   each character of three bytes right before such an ASCII character. That tie is the shape
//   of the Shift-JIS words that UTF-8 reads (諷刺 as "慎h"), and markers in the field are
//   Shift-JIS.
// What it gives up: a UTF-8 title of that shape, a lone kanji or kana before an ASCII letter
// (歌EX, 梓DS), is read as Shift-JIS when its bytes are Shift-JIS too: 19 of 200,000 made-up
// titles of dictionary words, half of them with an ASCII word. A UTF-8 title in a script that
// Shift-JIS lacks, refused before, is shown as its Shift-JIS reading where that is Shift-JIS
// without half-width katakana: some 7% of titles of two to four simplified Chinese characters
// that Shift-JIS has not, 1% of Hangul ones. A Shift-JIS title whose half-width katakana read
// as UTF-8 (ﾏｽ) is still taken for UTF-8. A byte order mark settles all of them. Every word of
// a Japanese dictionary reads back right in both encodings. (tests/native/SavedLine*Test.cpp
// measure these figures.)
bool UnmarkedLineIsUtf8(std::string_view line) {
    const std::optional<TUtf8Reading> utf8 = Utf8Reading(line);
    if (!utf8 || !utf8->beyondAscii) {
        return false;
    }
    const std::optional<TShiftJisReading> shiftJis = ShiftJisReading(line);
    if (!shiftJis) {
        return true;
    }
    if (shiftJis->halfWidthKatakana) {
        return true;
    }
    return !utf8->foreign && shiftJis->characters > utf8->characters;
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
        const bool utf8 = Utf8Reading(line).has_value();
        return {utf8 ? TLineEncoding::Utf8 : TLineEncoding::ShiftJis, std::move(line)};
    }
    const TLineEncoding encoding =
        UnmarkedLineIsUtf8(line) ? TLineEncoding::Utf8 : TLineEncoding::ShiftJis;
    return {encoding, std::move(line)};
}

bool ReadBackAsShiftJis(std::string_view line) {
    return SavedFirstLine(line).encoding == TLineEncoding::ShiftJis;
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
