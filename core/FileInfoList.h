#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// Orvandale's list of learning files, FileInfo_PC.txt, held as lines without their line
// breaks. An entry is a line with the learning file's code, followed further down by a line
// "Version" and a line "OnOff", each followed by its value line; all other lines are
// carried through unchanged.
class TFileInfoList {
public:
    // Reads the list, sharing the file for reading only. Fails with "Cannot open file %s" or,
    // for a file that holds a NUL byte, "File %s holds a NUL byte".
    void LoadFromFile(const std::string& path);

    // Switches the learning file code on: the value after its "Version" becomes "10", the
    // value after its "OnOff" becomes "ON". Fails with "Learning file %s not found in list"
    // when no line is code, and with "List index out of bounds (%d)" when a key or its value
    // line is missing.
    void MarkInstalled(std::string_view code);

    // Whether the learning file code is switched on: its entry's "Version" value is "10" and
    // its "OnOff" value "ON". False when the list has no such entry or either key.
    bool IsInstalled(std::string_view code) const;

    // Writes the list with CR LF after every line, replacing the file in one step. Fails with
    // "Cannot create file %s" or "Stream write error"; the file is then as it was.
    void SaveToFile(const std::string& path) const;

    void SetText(std::string_view text);
    std::string Text() const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    using Line = std::vector<std::string>::iterator;
    void SetValueAfter(Line entry, std::string_view key, std::string_view value);

    std::vector<std::string> lines_;
};

} // namespace core
