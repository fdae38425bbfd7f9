#include "platform/ExceptionText.h"

namespace platform {

std::string ExceptionText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace platform
