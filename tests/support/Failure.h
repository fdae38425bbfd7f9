#pragma once

#include <stdexcept>
#include <string>

namespace support {

// A check of a test program that did not hold, or a step it could not take. The message
// (UTF-8) says what was expected and what came.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

} // namespace support
