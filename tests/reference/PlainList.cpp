#include "tests/reference/PlainList.h"

#include <algorithm>

#include "core/LearningFile.h"

namespace plain {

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
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace {

bool SameIgnoringAsciiCase(const std::string& line, std::string_view code) {
    if (line.size() != code.size()) {
        return false;
    }
    for (size_t i = 0; i < line.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (fold(line[i]) != fold(code[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

Outcome MarkInstalled(std::string_view text, std::string_view code) {
    std::vector<std::string> lines = SplitLines(text);
    size_t entry = 0;
    while (entry < lines.size() && !SameIgnoringAsciiCase(lines[entry], code)) {
        ++entry;
    }
    if (entry == lines.size()) {
        return {true, "Learning file " + std::string(code) + " not found in list"};
    }
    // The entry ends before the next line that names a learning file.
    size_t end = entry + 1;
    while (end < lines.size() &&
           std::none_of(
               core::LearningFileCodes.begin(), core::LearningFileCodes.end(),
               [&](std::string_view other) { return SameIgnoringAsciiCase(lines[end], other); })) {
        ++end;
    }
    for (const auto& [key, value] : {std::pair{"Version", "10"}, std::pair{"OnOff", "ON"}}) {
        size_t keyLine = entry + 1;
        while (keyLine < end && lines[keyLine] != key) {
            ++keyLine;
        }
        if (keyLine + 1 >= end) {
            return {true, "List index out of bounds (" + std::to_string(lines.size()) + ")"};
        }
        lines[keyLine + 1] = value;
    }
    return {false, JoinLinesCrLf(lines)};
}

} // namespace plain
