#include "platform/base/ExceptionText.h"

namespace platform {

std::string ExceptionText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

std::string WithHint(std::string_view text, std::string_view hint) {
    return std::string(text) + "\r\n\r\n" + std::string(hint);
}

} // namespace platform
