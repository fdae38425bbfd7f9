#include "package/Options.h"

#include <array>

#include "package/Text.h"

namespace package {

namespace {

// The options that take a value, and where each value goes; a later one replaces an earlier.
struct TValueOption {
    const wchar_t* name;
    std::wstring TOptions::*text = nullptr;
    std::optional<std::wstring> TOptions::*given = nullptr;
};

constexpr std::array ValueOptions{
    TValueOption{L"--code", &TOptions::code},
    TValueOption{L"--title", nullptr, &TOptions::title},
    TValueOption{L"--title-file", nullptr, &TOptions::titleFile},
    TValueOption{L"--out", &TOptions::out},
    TValueOption{L"--zip", &TOptions::zip},
    TValueOption{L"--msi", &TOptions::msi},
    TValueOption{L"--msi-version", &TOptions::msiVersion},
    TValueOption{L"--sign-command", &TOptions::signCommand},
};

const TValueOption* FindValueOption(std::wstring_view name) {
    for (const TValueOption& option : ValueOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

TOptions ReadOptions(const std::vector<std::wstring>& arguments) {
    TOptions options;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::wstring& name = arguments[at];
        if (name == L"--help" || name == L"/?") {
            options.help = true;
            return options;
        }
        const TValueOption* option = FindValueOption(name);
        if (option == nullptr) {
            throw TRefusal({L"Unknown option \"" + name + L"\" (see Orvandale_Package --help).",
                            L"\"" + name +
                                L"\" というオプションはありません (Orvandale_Package --help "
                                L"を参照してください)。"});
        }
        if (at + 1 == arguments.size()) {
            throw TRefusal({name + L" needs a value.", name + L" には値が必要です。"});
        }
        const std::wstring& value = arguments[++at];
        if (option->text != nullptr) {
            options.*(option->text) = value;
        } else {
            options.*(option->given) = value;
        }
    }
    return options;
}

} // namespace package
