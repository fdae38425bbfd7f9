#pragma once

#include <optional>
#include <string>
#include <vector>

namespace package {

// What the command line asks for. Nothing here is checked beyond the options' own form: the
// package checks its values before it makes anything.
struct TOptions {
    bool help = false;
    std::wstring code;
    std::optional<std::wstring> title;     // --title, as typed
    std::optional<std::wstring> titleFile; // --title-file, read by the installer's rule
    std::wstring out;
    std::wstring zip;
    std::wstring msi;
    std::wstring msiVersion;
    std::wstring signCommand; // with $f where the file's path goes
};

// The options in arguments (the command line after the program's name). --help or /? asks for
// the usage and ends the reading. Fails with TRefusal for an option it does not know, an option
// without its value, or one given twice.
TOptions ReadOptions(const std::vector<std::wstring>& arguments);

} // namespace package
