#include <array>
#include <string_view>

#include "package/Plan.h"

namespace package {

bool IsMsiVersion(std::wstring_view version) {
    constexpr std::array<unsigned long, 3> highest{255, 255, 65535};
    size_t at = 0;
    for (size_t field = 0; field < highest.size(); ++field) {
        if (field > 0) {
            if (at == version.size() || version[at] != L'.') {
                return false;
            }
            ++at;
        }
        const size_t start = at;
        unsigned long value = 0;
        while (at < version.size() && version[at] >= L'0' && version[at] <= L'9' &&
               at - start < 5) {
            value = value * 10 + static_cast<unsigned long>(version[at] - L'0');
            ++at;
        }
        const size_t digits = at - start;
        if (digits == 0 || (digits > 1 && version[start] == L'0') || value > highest[field]) {
            return false;
        }
    }
    return at == version.size();
}

} // namespace package
