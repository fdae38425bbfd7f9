#include "core/FileInfoList.h"

#include <algorithm>

#include "core/Lines.h"
#include "platform/Error.h"

namespace core {

namespace {

// Codes are ASCII, so comparing them with a line without regard to letter case is a byte
// comparison with ASCII letters folded; no Shift-JIS character equals an ASCII letter.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

} // namespace

void TFileInfoList::SetText(std::string_view text) {
    lines_ = SplitLines(text);
}

std::string TFileInfoList::Text() const {
    return JoinLinesCrLf(lines_);
}

bool TFileInfoList::IsInstalled(std::string_view code) const {
    const auto entry = std::find_if(lines_.begin(), lines_.end(), [code](const std::string& line) {
        return SameText(line, code);
    });
    if (entry == lines_.end()) {
        return false;
    }
    const auto valueIs = [&](std::string_view key, std::string_view value) {
        const auto keyLine = std::find(entry + 1, lines_.end(), key);
        return keyLine != lines_.end() && keyLine + 1 != lines_.end() && *(keyLine + 1) == value;
    };
    return valueIs("Version", "10") && valueIs("OnOff", "ON");
}

void TFileInfoList::MarkInstalled(std::string_view code) {
    const auto entry = std::find_if(lines_.begin(), lines_.end(), [code](const std::string& line) {
        return SameText(line, code);
    });
    if (entry == lines_.end()) {
        throw platform::Error("Learning file " + std::string(code) + " not found in list",
                              platform::ErrorCause::Refused);
    }
    SetValueAfter(entry, "Version", "10");
    SetValueAfter(entry, "OnOff", "ON");
}

// The value line is the one after the first line below entry that is exactly key.
void TFileInfoList::SetValueAfter(Line entry, std::string_view key, std::string_view value) {
    const Line keyLine = std::find(entry + 1, lines_.end(), key);
    if (keyLine == lines_.end() || keyLine + 1 == lines_.end()) {
        throw platform::Error("List index out of bounds (" + std::to_string(lines_.size()) + ")",
                              platform::ErrorCause::Refused);
    }
    *(keyLine + 1) = value;
}

} // namespace core
