#include "core/FileInfoList.h"

#include <algorithm>
#include <utility>

#include "core/InstallerError.h"
#include "core/LearningFile.h"
#include "platform/base/Error.h"

namespace core {

namespace {

// The values that switch a learning file on, each on the line after its key in the file's
// entry, in the order they are set.
constexpr std::pair<std::string_view, std::string_view> InstalledValues[] = {
    {"Version", "10"},
    {"OnOff", "ON"},
};

// Codes are ASCII, so comparing them with a line without regard to letter case is a byte
// comparison with ASCII letters folded; no Shift-JIS character equals an ASCII letter.
char FoldCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

bool SameBytes(std::string_view a, std::string_view b) {
    return a == b;
}

// Whether line names a learning file, as a code's own line is matched: such a line starts the
// next entry.
bool NamesLearningFile(std::string_view line) {
    return std::any_of(LearningFileCodes.begin(), LearningFileCodes.end(),
                       [line](std::string_view code) { return SameText(line, code); });
}

} // namespace

void TFileInfoList::SetText(std::string text, std::string_view path) {
    if (HoldsNul(text)) {
        throw TInstallerError("File " + std::string(path) + " holds a NUL byte",
                              platform::ErrorCause::Refused, TFailure::DamagedList);
    }
    SetText(std::move(text));
}

void TFileInfoList::SetText(std::string text) {
    text_ = std::move(text);
    newValues_.clear();
}

std::string_view TFileInfoList::LineText(const LineSpan& line) const {
    for (const NewValue& changed : newValues_) {
        if (changed.begin == line.begin) {
            return changed.value;
        }
    }
    return std::string_view(text_).substr(line.begin, line.end - line.begin);
}

std::optional<LineSpan> TFileInfoList::FindLine(size_t from, std::string_view key,
                                                bool (*same)(std::string_view, std::string_view),
                                                bool (*endsSearch)(std::string_view)) const {
    for (size_t begin = from; begin < text_.size();) {
        const LineSpan line = LineAt(text_, begin);
        const std::string_view bytes = LineText(line);
        if (endsSearch(bytes)) {
            return std::nullopt;
        }
        if (same(bytes, key)) {
            return line;
        }
        begin = line.next;
    }
    return std::nullopt;
}

std::optional<LineSpan> TFileInfoList::EntryOf(std::string_view code) const {
    return FindLine(0, code, SameText, [](std::string_view) { return false; });
}

// The entry ends at the next line that names a learning file; it is looked for only as far as
// the key and its value: walking a long list to its end took the most time of an install.
std::optional<LineSpan> TFileInfoList::ValueLineAfter(const LineSpan& entry,
                                                      std::string_view key) const {
    const std::optional<LineSpan> keyLine = FindLine(entry.next, key, SameBytes, NamesLearningFile);
    if (!keyLine || keyLine->next >= text_.size()) {
        return std::nullopt;
    }
    const LineSpan valueLine = LineAt(text_, keyLine->next);
    if (NamesLearningFile(LineText(valueLine))) {
        return std::nullopt;
    }
    return valueLine;
}

size_t TFileInfoList::LineCount() const {
    size_t count = 0;
    for (size_t begin = 0; begin < text_.size(); begin = LineAt(text_, begin).next) {
        ++count;
    }
    return count;
}

bool TFileInfoList::IsInstalled(std::string_view code) const {
    const std::optional<LineSpan> entry = EntryOf(code);
    if (!entry) {
        return false;
    }
    for (const auto& [key, value] : InstalledValues) {
        const std::optional<LineSpan> valueLine = ValueLineAfter(*entry, key);
        if (!valueLine || LineText(*valueLine) != value) {
            return false;
        }
    }
    return true;
}

void TFileInfoList::MarkInstalled(std::string_view code) {
    const std::optional<LineSpan> entry = EntryOf(code);
    if (!entry) {
        throw TInstallerError("Learning file " + std::string(code) + " not found in list",
                              platform::ErrorCause::Refused, TFailure::NoEntry);
    }
    for (const auto& [key, value] : InstalledValues) {
        SetValueAfter(*entry, key, value);
    }
}

void TFileInfoList::SetValueAfter(const LineSpan& entry, std::string_view key,
                                  std::string_view value) {
    const std::optional<LineSpan> valueLine = ValueLineAfter(entry, key);
    if (!valueLine) {
        throw TInstallerError("List index out of bounds (" + std::to_string(LineCount()) + ")",
                              platform::ErrorCause::Refused, TFailure::DamagedList);
    }
    const auto place = std::lower_bound(
        newValues_.begin(), newValues_.end(), valueLine->begin,
        [](const NewValue& changed, size_t begin) { return changed.begin < begin; });
    if (place != newValues_.end() && place->begin == valueLine->begin) {
        place->value = value;
    } else {
        newValues_.insert(place, {valueLine->begin, valueLine->end, value});
    }
}

void TFileInfoList::WriteText(const TextSink& sink) const {
    const std::string_view text = text_;
    size_t written = 0;
    for (const NewValue& changed : newValues_) {
        WriteWithCrLf(text.substr(written, changed.begin - written), sink);
        sink(changed.value);
        written = changed.end;
    }
    WriteWithCrLf(text.substr(written), sink);
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') {
        sink("\r\n");
    }
}

std::string TFileInfoList::Text() const {
    std::string text;
    WriteText([&text](std::string_view piece) { text += piece; });
    return text;
}

} // namespace core
