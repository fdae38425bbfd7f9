#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

class Session;

// One thing a user does with the installer, from start to end, and what must come of it.
struct Scenario {
    std::string name;
    std::function<void(Session&)> run;
    // Also run in a prefix with another DPI; the others run at 96 dpi only.
    bool anyDpi = false;
};

using Scenarios = std::vector<Scenario>;

Scenarios WindowScenarios();
Scenarios KeyboardScenarios();
Scenarios LabelScenarios();
Scenarios MarkerScenarios();
Scenarios InstallScenarios();
Scenarios HostFolderScenarios();
Scenarios FailureScenarios();
Scenarios QuietScenarios();
Scenarios SaveScenarios();
Scenarios ElevationScenarios();

} // namespace e2e
