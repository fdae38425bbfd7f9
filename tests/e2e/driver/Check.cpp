#include "tests/e2e/driver/Check.h"

#include <cstdio>
#include <windows.h>

#include "platform/text/Encoding.h"

namespace e2e {

std::string Printable(std::string_view shiftJis) {
    std::string shown;
    size_t start = 0;
    for (size_t i = 0; i <= shiftJis.size(); ++i) {
        const bool control =
            i < shiftJis.size() &&
            (static_cast<unsigned char>(shiftJis[i]) < 0x20 || shiftJis[i] == 0x7F);
        if (i == shiftJis.size() || control) {
            shown += Utf8(platform::WideFromShiftJis(shiftJis.substr(start, i - start)));
            if (control) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X",
                              static_cast<unsigned char>(shiftJis[i]));
                shown += escaped;
            }
            start = i + 1;
        }
    }
    return shown;
}

std::string Quoted(std::wstring_view text) {
    std::string quoted(1, '"');
    quoted += Utf8(text);
    quoted += '"';
    return quoted;
}

void Expect(bool condition, const std::string& what) {
    if (!condition) {
        throw Failure(what);
    }
}

void ExpectText(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
    Expect(actual == expected,
           what + ": expected \"" + Utf8(expected) + "\", got \"" + Utf8(actual) + "\"");
}

void ExpectBytes(const std::string& actual, const std::string& expected, const std::string& what) {
    Expect(actual == expected,
           what + ": expected \"" + Printable(expected) + "\", got \"" + Printable(actual) + "\"");
}

void ExpectNumber(long long actual, long long expected, const std::string& what) {
    Expect(actual == expected,
           what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}

} // namespace e2e
