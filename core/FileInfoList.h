#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Lines.h"
#include "platform/files/LinkRule.h"

namespace core {

// Orvandale's list of learning files, FileInfo_PC.txt, held as the bytes that were read. An
// entry runs from a line with the learning file's code to the next line that names one of the
// learning files' codes (LearningFileCodes), or to the end of the list; it holds a line
// "Version" and a line "OnOff", in either order, each followed by its value line in the entry.
// All other lines are carried through unchanged. Lines end at CR LF, LF or CR; a changed value
// replaces its line's bytes and keeps the line break, so the list keeps its number of lines.
class TFileInfoList {
public:
    // Reads the list, sharing the file for reading only. Fails with "Cannot open file %s" or,
    // for a file that holds a NUL byte, "File %s holds a NUL byte"; with TLinkRule::Refuse,
    // also for a list that links lead to (see platform::ExpectReachedAsNamed).
    void LoadFromFile(const std::string& path,
                      platform::TLinkRule rule = platform::TLinkRule::Follow);

    // Switches the learning file code on: the value after its "Version" becomes "10", the
    // value after its "OnOff" becomes "ON". Fails with "Learning file %s not found in list"
    // when no line is code, and with "List index out of bounds (%d)" (the list's line count)
    // when a key or its value line is missing from the entry: another learning file's values
    // are never changed.
    void MarkInstalled(std::string_view code);

    // Whether the learning file code is switched on: its entry's "Version" value is "10" and
    // its "OnOff" value "ON". False when the list has no such entry or the entry lacks either
    // key or its value line.
    bool IsInstalled(std::string_view code) const;

    // Writes the list with CR LF after every line, replacing the file in one step. Fails with
    // "Cannot create file %s" or "Stream write error"; the file is then as it was.
    void SaveToFile(const std::string& path) const;

    // Takes text as the list's bytes. Refuses, with "File <path> holds a NUL byte", a text that
    // holds a NUL byte: writing back a list read only up to it would lose the rest.
    void SetText(std::string text, std::string_view path);
    void SetText(std::string text);

    // The list as it is written: every line followed by CR LF, with the values set. WriteText
    // gives the same bytes to sink in pieces, most of them spans of the text that was read.
    void WriteText(const TextSink& sink) const;
    std::string Text() const;

    size_t LineCount() const;

private:
    // A value line's new bytes in place of text_[begin, end).
    struct NewValue {
        size_t begin;
        size_t end;
        std::string_view value;
    };

    // The line's bytes, with its new value if it has one.
    std::string_view LineText(const LineSpan& line) const;
    // The first line starting at or after from whose bytes are key, compared by same; nothing
    // when there is none before the first line whose bytes end the search (endsSearch).
    std::optional<LineSpan> FindLine(size_t from, std::string_view key,
                                     bool (*same)(std::string_view, std::string_view),
                                     bool (*endsSearch)(std::string_view)) const;
    // The line of code's entry: the first line that is code, in any letter case. The entry
    // ends where the next line that names a learning file begins, or with the text.
    std::optional<LineSpan> EntryOf(std::string_view code) const;
    // The value line after the first line of the entry, below its code's line, that is exactly
    // key; nothing when there is none or the value line is not in the entry.
    std::optional<LineSpan> ValueLineAfter(const LineSpan& entry, std::string_view key) const;
    void SetValueAfter(const LineSpan& entry, std::string_view key, std::string_view value);

    std::string text_;
    std::vector<NewValue> newValues_; // in the order of the text
};

} // namespace core
