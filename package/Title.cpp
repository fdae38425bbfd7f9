#include "package/Title.h"

#include <optional>

#include "core/ReadFirstLine.h"
#include "core/SavedLine.h"
#include "package/Text.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/text/Encoding.h"

namespace package {

namespace {

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The position, counted in characters from 1 (a surrogate pair is one), of the first character
// of text that is one of characters.
std::optional<size_t> FirstOf(std::wstring_view text, std::wstring_view characters) {
    size_t position = 1;
    for (size_t at = 0; at < text.size(); ++at, ++position) {
        if (characters.find(text[at]) != std::wstring_view::npos) {
            return position;
        }
        if (IsHighSurrogate(text[at]) && at + 1 < text.size()) {
            ++at;
        }
    }
    return std::nullopt;
}

std::wstring Decimal(size_t number) {
    return std::to_wstring(number);
}

// "U+00E9": at least four hexadecimal digits.
std::wstring CodePointName(char32_t character) {
    std::wstring digits;
    for (char32_t rest = character; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), L"0123456789ABCDEF"[rest & 0xF]);
    }
    return L"U+" + digits;
}

// The character as UTF-16, or nothing for a lone surrogate, which no text can show.
std::wstring CharacterText(char32_t character) {
    if (character >= 0xD800 && character <= 0xDFFF) {
        return L"";
    }
    if (character < 0x10000) {
        return std::wstring(1, static_cast<wchar_t>(character));
    }
    const char32_t rest = character - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (rest >> 10)),
            static_cast<wchar_t>(0xDC00 + (rest & 0x3FF))};
}

// Where a title came from, as the messages name it: the command line, or the first line of a
// file.
struct TSource {
    std::wstring english;  // "The title", "The first line of "x.txt""
    std::wstring japanese; // "タイトル", ""x.txt" の 1 行目"
    std::wstring file;     // the file, or empty for the command line
};

TRefusal NotShiftJis(const platform::TNotShiftJis& first, const TSource& source) {
    const std::wstring character =
        L"\"" + CharacterText(first.character) + L"\" (" + CodePointName(first.character) + L")";
    const std::wstring position = Decimal(first.position);
    if (source.file.empty()) {
        return TRefusal({L"The title's character " + character + L" at position " + position +
                             L" cannot be written in Shift-JIS.",
                         L"タイトルの " + position + L" 文字目の文字 " + character +
                             L" は Shift-JIS で表せません。"});
    }
    return TRefusal({L"The character " + character + L" at position " + position +
                         L" of the first line of \"" + source.file +
                         L"\" cannot be written in Shift-JIS.",
                     L"\"" + source.file + L"\" の 1 行目の " + position + L" 文字目の文字 " +
                         character + L" は Shift-JIS で表せません。"});
}

void CheckTitle(const std::wstring& text, const TSource& source) {
    if (text.empty()) {
        throw TRefusal({source.english + L" is empty.", source.japanese + L"が空です。"});
    }
    if (const std::optional<size_t> position = FirstOf(text, L"\r\n")) {
        throw TRefusal({source.english + L" holds a line break at position " + Decimal(*position) +
                            L": a title is one line.",
                        source.japanese + L"の " + Decimal(*position) +
                            L" 文字目に改行があります。タイトルは 1 行で指定してください。"});
    }
    if (const std::optional<size_t> position = FirstOf(text, std::wstring_view(L"\0", 1))) {
        throw TRefusal(
            {source.english + L" holds a NUL character at position " + Decimal(*position) + L".",
             source.japanese + L"の " + Decimal(*position) + L" 文字目に NUL 文字があります。"});
    }
    if (const std::optional<platform::TNotShiftJis> first = platform::FirstNotShiftJis(text)) {
        throw NotShiftJis(*first, source);
    }
}

} // namespace

TTitle TitleFromCommandLine(const std::wstring& text) {
    CheckTitle(text, {L"The title", L"タイトル", L""});
    return {platform::ShiftJisFromWide(text), text};
}

TTitle TitleFromFile(const std::wstring& path) {
    std::string content;
    try {
        content = platform::LoadFileContent(path);
    } catch (const platform::Error&) {
        throw TRefusal({L"The file given to --title-file, \"" + path + L"\", cannot be read.",
                        L"--title-file に指定したファイル \"" + path + L"\" を読み取れません。"});
    }
    const core::TSavedLine line = core::SavedFirstLine(content);
    const std::wstring text = core::WideFromSavedLine(line);
    CheckTitle(text,
               {L"The first line of \"" + path + L"\"", L"\"" + path + L"\" の 1 行目", path});
    // Bytes read as Shift-JIS stay as they are: the installer shows them from the marker as
    // it would from the file.
    if (line.encoding == core::TLineEncoding::ShiftJis) {
        return {line.bytes, text};
    }
    return {platform::ShiftJisFromWide(text), text};
}

std::string MarkerContent(const TTitle& title) {
    const bool readAsUtf8 =
        core::SavedFirstLine(title.shiftJis).encoding != core::TLineEncoding::ShiftJis;
    const std::string line =
        readAsUtf8 ? "\xEF\xBB\xBF" + platform::Utf8FromWide(title.text) : title.shiftJis;
    return line + "\r\n";
}

} // namespace package
