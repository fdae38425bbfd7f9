#include "platform/text/DecimalText.h"

namespace platform {

namespace {

std::wstring Digits(unsigned long long value, unsigned base, int minimumDigits) {
    constexpr wchar_t digitOf[] = L"0123456789ABCDEF";
    std::wstring digits;
    do {
        digits.insert(digits.begin(), digitOf[value % base]);
        value /= base;
    } while (value != 0);
    if (static_cast<int>(digits.size()) < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), L'0');
    }
    return digits;
}

} // namespace

std::wstring WideDecimal(unsigned long long value, int minimumDigits) {
    return Digits(value, 10, minimumDigits);
}

std::wstring WideHexadecimal(unsigned long long value, int minimumDigits) {
    return L"0x" + Digits(value, 16, minimumDigits);
}

} // namespace platform
