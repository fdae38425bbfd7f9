#pragma once

#include <string>

namespace support {

// What the program's console shows, up to its cursor: one line a row, trailing blanks dropped.
// Empty when the program has no console.
std::wstring ConsoleText();

} // namespace support
