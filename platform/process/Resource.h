#pragma once

#include <string>
#include <string_view>

namespace platform {

// The bytes of the program's RCDATA resource name. Fails with "Resource %s not found".
std::string_view ResourceData(const wchar_t* name);

// The program's string resource id, stored as UTF-16, as Shift-JIS bytes.
// Fails with "String resource %d not found".
std::string ResourceString(unsigned id);

// The program's file version "a.b.c.d", from its own version resource. Fails with
// "The program has no version information".
std::string ProgramVersion();

} // namespace platform
