#pragma once

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

#include "core/InstallerError.h"
#include "tests/e2e/driver/Texts.h"

namespace e2e {

class Stage;

// A cause that makes installing fail, shared by the window's scenarios and the quiet ones.
struct FailureCase {
    std::string name;
    // Puts the cause in place on a stage with the installer, its marker, the typical list and
    // the usual UserDirectory.txt; returns the message the error box shows (Shift-JIS).
    std::function<std::string(Stage&)> cause;
    // Takes the cause away again.
    std::function<void(Stage&)> fix;
    // The exit code a quiet install ends with.
    DWORD exitCode;
    // What it means for the user: the window's box shows that failure's hint below the text.
    core::TFailure failure;
    std::wstring exeName = L"Orvandale_FileInstaller.exe";
    std::string title = FailureTitle;
};

const std::vector<FailureCase>& FailureCases();

} // namespace e2e
