// Drives the installer through its windows as a user would, scenario by scenario, and
// checks what it shows and the files it leaves. Prints one line a scenario and a summary;
// exits with 1 when any scenario failed.
//
//   e2e_driver --installer EXE [--shots FOLDER] [--tag TEXT] [--layout FILE] [--dpi N]
//              [--reference FOLDER] [--only TEXT]

#include <cstdio>
#include <exception>
#include <string>
#include <windows.h>

#include "platform/drawing/Gdi.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/Session.h"

namespace {

// Writes the bytes directly, with no stdio buffer, so a finished scenario's line is out even if a
// later one ends the driver.
void Print(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
              &written, nullptr);
}

e2e::Options ParseArguments(int count, wchar_t** arguments) {
    e2e::Options options;
    // Options come in pairs after the program's name, so a complete command line has an odd count.
    // With a count of 4 the loop stops at i = 3, leaving the last name without a value, and the
    // parity check below rejects it.
    for (int i = 1; i + 1 < count; i += 2) {
        const std::wstring name = arguments[i];
        const std::wstring value = arguments[i + 1];
        if (name == L"--installer") {
            options.installer = value;
        } else if (name == L"--shots") {
            options.shots = value;
        } else if (name == L"--tag") {
            options.tag = value;
        } else if (name == L"--layout") {
            options.layout = value;
        } else if (name == L"--dpi") {
            options.dpi = std::stoi(value);
        } else if (name == L"--reference") {
            options.reference = value;
        } else if (name == L"--only") {
            options.only = value;
        } else {
            throw e2e::Failure("unknown option " + e2e::Utf8(name));
        }
    }
    if (options.installer.empty() || count % 2 == 0) {
        throw e2e::Failure("usage: e2e_driver --installer EXE [--shots FOLDER] [--tag TEXT] "
                           "[--layout FILE] [--dpi N] [--reference FOLDER] [--only TEXT]");
    }
    return options;
}

e2e::Scenarios AllScenarios() {
    e2e::Scenarios all;
    for (auto group :
         {e2e::WindowScenarios, e2e::KeyboardScenarios, e2e::LabelScenarios, e2e::MarkerScenarios,
          e2e::InstallScenarios, e2e::HostFolderScenarios, e2e::FailureScenarios,
          e2e::QuietScenarios, e2e::SaveScenarios, e2e::ElevationScenarios}) {
        // group() returns a list of its own that lives through the loop, so its scenarios can be
        // moved out. The order of the groups decides the number Run gives each scenario.
        for (e2e::Scenario& scenario : group()) {
            all.push_back(std::move(scenario));
        }
    }
    return all;
}

// The DPI Windows gives a program that scales itself, as the installer does.
int SystemDpi() {
    const platform::ReleasedDC screen = platform::ClientDC(nullptr);
    return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

int Run(int count, wchar_t** arguments) {
    // Comes before the DPI and the screen size are read: to a process that is not DPI aware
    // Windows reports 96 dpi, whatever the real setting.
    SetProcessDPIAware();
    e2e::Session session(ParseArguments(count, arguments));
    const e2e::Options& options = session.Settings();
    Print("Code page " + std::to_string(GetACP()) + ", " + std::to_string(SystemDpi()) + " dpi, " +
          std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
          std::to_string(GetSystemMetrics(SM_CYSCREEN)) + " screen");
    // Stands outside the try below, so a wrong DPI ends the run before the first scenario.
    e2e::ExpectNumber(SystemDpi(), options.dpi, "the system DPI");

    int passed = 0;
    int failed = 0;
    int number = 0;
    for (const e2e::Scenario& scenario : AllScenarios()) {
        // Counted before the filter, so a scenario keeps its number under --only or at another
        // DPI.
        ++number;
        // Widened char by char, which is right for ASCII names only. An empty --only is found at
        // position 0 and so skips nothing.
        const std::wstring name(scenario.name.begin(), scenario.name.end());
        if ((options.dpi != 96 && !scenario.anyDpi) ||
            name.find(options.only) == std::wstring::npos) {
            continue;
        }
        try {
            session.Begin(number);
            scenario.run(session);
            ++passed;
            Print("ok    " + scenario.name);
        } catch (const std::exception& failure) {
            ++failed;
            Print("FAIL  " + scenario.name + ": " + failure.what());
        }
    }
    Print(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed");
    // A filter that matches nothing gives 0 passed and 0 failed, which exits with 1, so a mistyped
    // --only cannot look like success.
    return failed == 0 && passed > 0 ? 0 : 1;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    SetConsoleOutputCP(CP_UTF8);
    try {
        return Run(count, arguments);
    } catch (const std::exception& failure) {
        Print(std::string("FAIL  ") + failure.what());
        return 1;
    }
}
