#pragma once

#include <string>
#include <string_view>

#include "tests/support/Failure.h"
#include "tests/support/Utf8.h"

namespace e2e {

// A scenario's check that did not hold; the message (UTF-8) says what was expected and seen.
using support::Failure;

// UTF-8 for the report, from a window's or a path's UTF-16 text.
using support::Utf8;

// UTF-8 for the report, from Shift-JIS bytes; bytes below 0x20 and 0x7F show as \xNN so
// that line ends and NUL bytes can be read.
std::string Printable(std::string_view shiftJis);

// The text in double quotes, in UTF-8.
std::string Quoted(std::wstring_view text);

void Expect(bool condition, const std::string& what);

// Fails unless actual equals expected; what names the value compared.
void ExpectText(const std::wstring& actual, const std::wstring& expected, const std::string& what);
void ExpectBytes(const std::string& actual, const std::string& expected, const std::string& what);
void ExpectNumber(long long actual, long long expected, const std::string& what);

} // namespace e2e
