#include "platform/process/CommandLine.h"

namespace platform {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// Where the program's name ends: no backslash rules apply to it.
size_t EndOfProgramName(std::wstring_view line) {
    if (!line.empty() && line.front() == L'"') {
        const size_t quote = line.find(L'"', 1);
        return quote == std::wstring_view::npos ? line.size() : quote + 1;
    }
    size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) {
        ++end;
    }
    return end;
}

// Reads one argument starting at line[at], a character that is not blank; returns where it
// ended.
size_t ReadArgument(std::wstring_view line, size_t at, std::wstring& argument) {
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
        if (line[at] == L'\\') {
            size_t backslashes = 0;
            while (at < line.size() && line[at] == L'\\') {
                ++backslashes;
                ++at;
            }
            const bool beforeQuote = at < line.size() && line[at] == L'"';
            argument.append(beforeQuote ? backslashes / 2 : backslashes, L'\\');
            if (beforeQuote && backslashes % 2 == 1) {
                argument += L'"';
                ++at;
            }
        } else if (line[at] == L'"') {
            if (quoted && at + 1 < line.size() && line[at + 1] == L'"') {
                argument += L'"';
                at += 2;
            } else {
                quoted = !quoted;
                ++at;
            }
        } else {
            argument += line[at];
            ++at;
        }
    }
    return at;
}

} // namespace

std::vector<std::wstring> CommandLineArguments(std::wstring_view commandLine) {
    std::vector<std::wstring> arguments;
    size_t at = EndOfProgramName(commandLine);
    for (;;) {
        while (at < commandLine.size() && IsBlank(commandLine[at])) {
            ++at;
        }
        if (at == commandLine.size()) {
            return arguments;
        }
        std::wstring argument;
        at = ReadArgument(commandLine, at, argument);
        arguments.push_back(std::move(argument));
    }
}

} // namespace platform
