#include "cli/Switches.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cli {

namespace {

constexpr std::array<std::wstring_view, 4> InstallSwitches{L"/quiet", L"/s", L"/silent",
                                                           L"/verysilent"};
constexpr std::wstring_view CheckSwitch = L"/check";
constexpr std::wstring_view HostFolderSwitch = L"/dir=";
constexpr std::wstring_view LogFileSwitch = L"/log=";

// Letter case folded for ASCII letters only: switch names are ASCII, values are left alone.
std::wstring LowerAscii(std::wstring_view text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) {
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
    }
    return lower;
}

bool StartsWith(std::wstring_view text, std::wstring_view start) {
    return text.substr(0, start.size()) == start;
}

class SwitchReader {
public:
    void Read(const std::wstring& argument) {
        const std::wstring name = LowerAscii(argument);
        if (std::find(InstallSwitches.begin(), InstallSwitches.end(), name) !=
            InstallSwitches.end()) {
            SetMode(TRunMode::Install, argument);
        } else if (name == CheckSwitch) {
            SetMode(TRunMode::Check, argument);
        } else if (StartsWith(name, HostFolderSwitch)) {
            SetValue(switches_.HostFolder, argument, HostFolderSwitch.size(), L"folder");
        } else if (StartsWith(name, LogFileSwitch)) {
            SetValue(switches_.LogFile, argument, LogFileSwitch.size(), L"file");
        } else {
            Refuse(L"Unknown switch " + argument);
        }
    }

    const TSwitches& Switches() const { return switches_; }

private:
    void SetMode(TRunMode mode, const std::wstring& argument) {
        if (switches_.Mode != TRunMode::Window && switches_.Mode != mode) {
            Refuse(L"Conflicting switches " + modeSwitch_ + L" and " + argument);
            return;
        }
        switches_.Mode = mode;
        modeSwitch_ = argument;
    }

    void SetValue(std::optional<std::wstring>& value, const std::wstring& argument,
                  size_t nameLength, const std::wstring& what) {
        if (argument.size() == nameLength) {
            Refuse(argument + L" names no " + what);
        } else if (value) {
            Refuse(L"Conflicting switches " + argument.substr(0, nameLength) + *value + L" and " +
                   argument);
        } else {
            value = argument.substr(nameLength);
        }
    }

    void Refuse(const std::wstring& problem) {
        if (!switches_.Problem) {
            switches_.Problem = problem;
        }
    }

    TSwitches switches_;
    std::wstring modeSwitch_;
};

} // namespace

TSwitches ReadSwitches(const std::vector<std::wstring>& arguments) {
    SwitchReader reader;
    for (const std::wstring& argument : arguments) {
        reader.Read(argument);
    }
    return reader.Switches();
}

} // namespace cli
