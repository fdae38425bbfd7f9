#include "platform/text/DecimalText.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase {
    unsigned long long value;
    int minimumDigits;
    std::wstring digits;
};

TEST(WideDecimal, WritesDigitsWithLeadingZerosUpToTheWidth) {
    const DecimalCase cases[] = {
        {0, 1, L"0"},
        {0, 3, L"000"},
        {7, 2, L"07"},
        {42, 2, L"42"},
        {2026, 4, L"2026"},
        {123456, 2, L"123456"},
        {1000, 1, L"1000"},
        {5, 0, L"5"},
        {18446744073709551615ULL, 1, L"18446744073709551615"},
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ(platform::WideDecimal(c.value, c.minimumDigits), c.digits)
            << c.value << " in at least " << c.minimumDigits << " digits";
    }
}

} // namespace
