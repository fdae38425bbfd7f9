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

// The names of the policies whose flag in set is wanted, joined by commas.
std::wstring Names(const platform::TProcessMitigations& set, bool wanted) {
    std::wstring names;
    for (const Policy& policy : Policies) {
        if (set.*policy.set == wanted) {
            names.append(names.empty() ? L"" : L", ").append(policy.name);
        }
    }
    return names;
}

} // namespace

std::wstring MitigationsLine(const platform::TProcessMitigations& set) {
    const std::wstring taken = Names(set, true);
    std::wstring line = L"Process mitigations: " + (taken.empty() ? L"none" : taken);
    const std::wstring refused = Names(set, false);
    if (!refused.empty()) {
        line += L"; refused by this Windows: " + refused;
    }
    return line;
}

} // namespace cli
