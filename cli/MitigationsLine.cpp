#include "cli/MitigationsLine.h"

#include <string_view>

namespace cli {

namespace {

struct Policy {
    std::wstring_view name;
    bool platform::TProcessMitigations::*set;
};

constexpr Policy Policies[] = {
    {L"redirection trust", &platform::TProcessMitigations::RedirectionTrust},
    {L"image load", &platform::TProcessMitigations::ImageLoad},
    {L"extension points", &platform::TProcessMitigations::ExtensionPoints},
    {L"strict handle checks", &platform::TProcessMitigations::StrictHandleChecks},
};

// The names of the policies whose flag in set is wanted, joined by commas; "none" for none.
std::wstring Names(const platform::TProcessMitigations& set, bool wanted) {
    std::wstring names;
    for (const Policy& policy : Policies) {
        if (set.*policy.set == wanted) {
            names.append(names.empty() ? L"" : L", ").append(policy.name);
        }
    }
    return names.empty() ? L"none" : names;
}

} // namespace

std::wstring MitigationsLine(const platform::TProcessMitigations& set) {
    std::wstring line = L"Process mitigations: " + Names(set, true);
    const std::wstring refused = Names(set, false);
    if (refused != L"none") {
        line += L"; refused by this Windows: " + refused;
    }
    return line;
}

} // namespace cli
