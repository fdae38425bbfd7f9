#pragma once

#include <string>
#include <string_view>
#include <vector>

// The list's rules written out plainly, one std::string a line, for tests to hold the
// program's list against: split into lines, set the two values, join with CR LF.
namespace plain {

// Splits text at CR LF, lone LF and lone CR. A line break at the very end adds no empty line;
// empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one too.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// What installing code does to text: the bytes written, or the message of the refusal. The
// keys and their values are looked for in code's entry only, which ends before the next line
// that names a learning file.
struct Outcome {
    bool refused;
    std::string bytes; // the list as written, or the refusal's message
    bool operator==(const Outcome&) const = default;
};
Outcome MarkInstalled(std::string_view text, std::string_view code);

} // namespace plain
