#pragma once

#include <exception>
#include <string>
#include <windows.h>

namespace bench {

// What a benchmark program that failed does: says why on stderr, and gives the exit code 1.
inline int Failed(const std::exception& failure) {
    const std::string text = std::string(failure.what()) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
    return 1;
}

} // namespace bench
