#pragma once

#include <string>

namespace platform {

// value in decimal digits, with leading zeros up to minimumDigits digits: numbers in the
// program's texts written without the C library's printf family, which would bring its whole
// formatting engine, floating point included, into the program.
std::wstring WideDecimal(unsigned long long value, int minimumDigits = 1);

// value as "0x" and hexadecimal digits in capitals, with leading zeros up to minimumDigits
// digits: "0xC0000005", as Microsoft's pages write exception codes and addresses.
std::wstring WideHexadecimal(unsigned long long value, int minimumDigits = 1);

} // namespace platform
