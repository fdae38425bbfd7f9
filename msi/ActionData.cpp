#include "msi/ActionData.h"

#include <vector>

#include "platform/base/Error.h"

namespace msi {

namespace {

constexpr wchar_t Separator = L'|';

std::vector<std::wstring> Fields(std::wstring_view text) {
    std::vector<std::wstring> fields(1);
    for (const wchar_t character : text) {
        if (character == Separator) {
            fields.emplace_back();
        } else {
            fields.back() += character;
        }
    }
    return fields;
}

} // namespace

TActionData ReadActionData(std::wstring_view customActionData) {
    std::vector<std::wstring> fields = Fields(customActionData);
    if (fields.size() != 3) {
        throw platform::Error("The installer's folder and file names hold a \"|\", which no "
                              "Windows path holds (ORVANDALEDIR, ORVANDALELOG)");
    }
    if (fields[0].empty()) {
        throw platform::Error("The package names no installed program");
    }
    return {std::move(fields[0]), std::move(fields[1]), std::move(fields[2])};
}

std::wstring QuotedArgument(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
        } else {
            // Before a quote, each backslash is doubled and the quote is escaped; elsewhere
            // backslashes stand for themselves.
            if (character == L'"') {
                quoted.append(backslashes + 1, L'\\');
            }
            backslashes = 0;
        }
        quoted += character;
    }
    quoted.append(backslashes, L'\\');
    return quoted + L"\"";
}

std::wstring QuietCommandLine(const TActionData& data) {
    std::wstring line = QuotedArgument(data.Program) + L" /quiet";
    if (!data.HostFolder.empty()) {
        line += L" " + QuotedArgument(L"/dir=" + data.HostFolder);
    }
    if (!data.LogFile.empty()) {
        line += L" " + QuotedArgument(L"/log=" + data.LogFile);
    }
    return line;
}

} // namespace msi
