#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// The bytes before the first LF, with every CR among them left out; the whole text when it
// holds no LF.
std::string FirstLine(std::string_view text);

// Splits text at CR LF, lone LF and lone CR. A line break at the very end adds no empty line;
// empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Every line followed by CR LF, the last one too.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

} // namespace core
