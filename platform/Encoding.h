#pragma once

#include <string>
#include <string_view>

namespace platform {

// Text inside the program is Shift-JIS (code page 932); Windows takes UTF-16.
// These are the only conversions, and they always name code page 932.
inline constexpr unsigned ShiftJisCodePage = 932;

std::wstring WideFromShiftJis(std::string_view text);

// Characters that Shift-JIS cannot encode become "?".
std::string ShiftJisFromWide(std::wstring_view text);

} // namespace platform
