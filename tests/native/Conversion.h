#pragma once

#include <iconv.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace tests {

// Converts text with glibc's iconv(3) between two of its encodings; nothing where a character
// has no place in the other.
class Conversion {
public:
    Conversion(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Conversion() { iconv_close(handle_); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    std::optional<std::string> operator()(std::string_view text) const {
        std::string in(text);
        std::string out(text.size() * 4 + 4, '\0');
        char* inAt = in.data();
        size_t inLeft = in.size();
        char* outAt = out.data();
        size_t outLeft = out.size();
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            return std::nullopt;
        }
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t handle_;
};

} // namespace tests
