#include "platform/text/DecimalText.h"

namespace platform {

std::wstring WideDecimal(unsigned long long value, int minimumDigits) {
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + value % 10));
        value /= 10;
    } while (value != 0);
    if (static_cast<int>(digits.size()) < minimumDigits) {
        digits.insert(0, minimumDigits - digits.size(), L'0');
    }
    return digits;
}

} // namespace platform
