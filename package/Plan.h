#pragma once

#include <array>
#include <string>

#include "package/Options.h"
#include "package/Title.h"

namespace package {

// What the command is to make, its arguments checked.
struct TPlan {
    std::wstring code; // TT, TJ, DT or ETE
    TTitle title;
    std::wstring out;         // the package folder, a full path
    std::wstring zip;         // the zip's full path, or empty for none
    std::wstring msi;         // the MSI's full path, or empty for none
    std::wstring msiVersion;  // X.Y.Z
    std::wstring signCommand; // empty for no signing
};

// The plan that options ask for, or the first refusal, in the order the options are explained:
// the code, the title, the package folder, the zip, the MSI and its version, the sign command.
// Refuses a package folder that exists and is not an empty folder, a zip or MSI that exists,
// lies inside the package folder or in a folder that does not exist, an MSI that is the zip, a
// version past 255.255.65535, and a sign command without $f.
TPlan CheckedPlan(const TOptions& options);

// Whether version is X.Y.Z as the MSI's version: X and Y up to 255, Z up to 65535, in decimal
// without leading zeros. Checked without a Windows header, for the tests.
bool IsMsiVersion(std::wstring_view version);

} // namespace package
