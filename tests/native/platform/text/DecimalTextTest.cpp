#include "platform/text/DecimalText.h"

#include <gtest/gtest.h>

namespace {

using platform::WideDecimal;
using platform::WideHexadecimal;

struct NumberCase {
    std::wstring (*write)(unsigned long long, int);
    unsigned long long value;
    int minimumDigits;
    std::wstring digits;
};

TEST(NumberText, WritesDigitsWithLeadingZerosUpToTheWidth) {
    const NumberCase cases[] = {
        {WideDecimal, 0, 1, L"0"},
        {WideDecimal, 0, 3, L"000"},
        {WideDecimal, 7, 2, L"07"},
        {WideDecimal, 42, 2, L"42"},
        {WideDecimal, 2026, 4, L"2026"},
        {WideDecimal, 123456, 2, L"123456"},
        {WideDecimal, 1000, 1, L"1000"},
        {WideDecimal, 5, 0, L"5"},
        {WideDecimal, 18446744073709551615ULL, 1, L"18446744073709551615"},
        // Exception codes and addresses, as Microsoft's pages write them.
        {WideHexadecimal, 0, 1, L"0x0"},
        {WideHexadecimal, 0xC0000005, 8, L"0xC0000005"},
        {WideHexadecimal, 0x401A2F, 8, L"0x00401A2F"},
        {WideHexadecimal, 0xABCDEF, 2, L"0xABCDEF"},
        {WideHexadecimal, 10, 1, L"0xA"},
        {WideHexadecimal, 16, 1, L"0x10"},
        {WideHexadecimal, 18446744073709551615ULL, 16, L"0xFFFFFFFFFFFFFFFF"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(c.write(c.value, c.minimumDigits), c.digits)
            << c.value << " in at least " << c.minimumDigits << " digits";
    }
}

} // namespace
