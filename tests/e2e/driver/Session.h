#pragma once

#include <set>
#include <string>
#include <windows.h>

#include "tests/e2e/driver/ScreenImage.h"

namespace e2e {

// How this run of the driver was asked to work.
struct Options {
    std::wstring installer; // the freshly built installer, copied into each scenario
    std::wstring shots;     // where screenshots go; none when empty
    std::wstring tag;       // added to the screenshots' names
    std::wstring layout;    // the window's layout at 96 dpi, written there or compared with
    int dpi = 96;           // the DPI the prefix is set to
    std::wstring reference; // captures of the window as it was drawn before, to compare with
    std::wstring only;      // runs only the scenarios whose names hold this
};

// What the scenarios of one run share.
class Session {
public:
    explicit Session(Options options) : options_(std::move(options)) {}

    const Options& Settings() const { return options_; }

    // Captures window once the screen shows it as check expects (see CaptureShowing), saves
    // it as <name>-<tag>.bmp the first time a name is given, and returns it.
    ScreenImage Shot(const std::string& name, HWND window, const ScreenCheck& check);

    // Starts the scenario numbered number (from 1).
    void Begin(int number) { scenario_ = number; }
    // Saves the whole screen as failed-<number>-<tag>.bmp, as the failed scenario left it.
    void ShotOfFailure() const;

private:
    void Save(const ScreenImage& image, const std::string& name) const;

    Options options_;
    std::set<std::string> taken_;
    int scenario_ = 0;
};

} // namespace e2e
