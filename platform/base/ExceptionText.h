#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text of the top-level error box for an exception's message: the message, with a full stop
// when its last byte sorts after "." (so after a letter or digit, not after a parenthesis).
std::string ExceptionText(std::string_view message);

// A box's text with a hint below it, after a blank line.
std::string WithHint(std::string_view text, std::string_view hint);

} // namespace platform
