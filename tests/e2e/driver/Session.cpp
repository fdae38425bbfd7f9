#include "tests/e2e/driver/Session.h"

#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

ScreenImage Session::Shot(const std::string& name, HWND window, const ScreenCheck& check) {
    // The window's pending painting is done first, by the installer, as it would be anyway.
    WaitUntilHandled(window);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ScreenImage image = CaptureShowing(OuterRect(window), check);
    if (taken_.insert(name).second) {
        Save(image, name);
    }
    return image;
}

void Session::ShotOfFailure() const {
    Save(CaptureScreen({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}),
         "failed-" + std::to_string(scenario_));
}

void Session::Save(const ScreenImage& image, const std::string& name) const {
    if (!options_.shots.empty()) {
        const std::wstring wideName(name.begin(), name.end());
        SaveBmp(image, options_.shots + L"\\" + wideName +
                           (options_.tag.empty() ? L"" : L"-" + options_.tag) + L".bmp");
    }
}

} // namespace e2e
