#include "platform/controls/LabelLines.h"

#include <algorithm>

namespace platform {

namespace {

constexpr wchar_t Ellipsis = L'\u2026';

bool IsSecondHalfOfPair(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsLatinLetterOrDigit(wchar_t unit) {
    return (unit >= L'0' && unit <= L'9') || (unit >= L'A' && unit <= L'Z') ||
           (unit >= L'a' && unit <= L'z');
}

std::wstring_view TrimSpaces(std::wstring_view text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// The place after the character that starts at at: a surrogate pair is one character.
size_t NextCharacter(std::wstring_view text, size_t at) {
    ++at;
    if (at < text.size() && IsSecondHalfOfPair(text[at])) {
        ++at;
    }
    return at;
}

// The most units of text from its start that fit in width with suffix after them.
size_t FittingLength(std::wstring_view text, std::wstring_view suffix, int width,
                     const TTextWidth& widthOf) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = NextCharacter(text, length);
        std::wstring candidate(text.substr(0, next));
        candidate += suffix;
        if (widthOf(candidate) > width) {
            break;
        }
        length = next;
    }
    return length;
}

size_t BreakAt(std::wstring_view text, int width, std::wstring_view keepTogether,
               const TTextWidth& widthOf) {
    size_t at = FittingLength(text, {}, width, widthOf);
    if (!keepTogether.empty() && text.ends_with(keepTogether)) {
        const size_t ending = text.size() - keepTogether.size();
        if (at > ending && !TrimSpaces(text.substr(0, ending)).empty() &&
            widthOf(TrimSpaces(keepTogether)) <= width) {
            return ending;
        }
    }
    if (at > 0 && at < text.size() && IsLatinLetterOrDigit(text[at - 1]) &&
        IsLatinLetterOrDigit(text[at])) {
        size_t wordStart = at;
        while (wordStart > 0 && IsLatinLetterOrDigit(text[wordStart - 1])) {
            --wordStart;
        }
        size_t wordEnd = at;
        while (wordEnd < text.size() && IsLatinLetterOrDigit(text[wordEnd])) {
            ++wordEnd;
        }
        if (!TrimSpaces(text.substr(0, wordStart)).empty() &&
            widthOf(text.substr(wordStart, wordEnd - wordStart)) <= width) {
            at = wordStart;
        }
    }
    // A first line with no room even for one character still takes one.
    return at > 0 ? at : NextCharacter(text, 0);
}

std::wstring EndInEllipsis(std::wstring_view line, int width, const TTextWidth& widthOf) {
    const std::wstring_view ellipsis(&Ellipsis, 1);
    std::wstring cut(TrimSpaces(line.substr(0, FittingLength(line, ellipsis, width, widthOf))));
    cut += Ellipsis;
    return cut;
}

} // namespace

std::vector<std::wstring> LabelLines(std::wstring_view text, int width,
                                     std::wstring_view keepTogether, const TTextWidth& widthOf) {
    if (widthOf(text) <= width) {
        return {std::wstring(text)};
    }
    const size_t at = std::min(BreakAt(text, width, keepTogether, widthOf), text.size());
    std::wstring first(TrimSpaces(text.substr(0, at)));
    const std::wstring_view rest = TrimSpaces(text.substr(at));
    if (widthOf(rest) <= width) {
        return {std::move(first), std::wstring(rest)};
    }
    return {std::move(first), EndInEllipsis(rest, width, widthOf)};
}

} // namespace platform
