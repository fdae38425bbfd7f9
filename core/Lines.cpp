#include "core/Lines.h"

#include <algorithm>
#include <iterator>

namespace core {

std::string FirstLine(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    std::string result;
    result.reserve(line.size());
    std::copy_if(line.begin(), line.end(), std::back_inserter(result),
                 [](char c) { return c != '\r'; });
    return result;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace core
