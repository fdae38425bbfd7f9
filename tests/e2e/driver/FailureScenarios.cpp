// Failures while installing: the error box with the exact message, the list as it was, and
// the window usable again, so that OK installs once the cause is gone.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FailureHints.h"
#include "platform/base/ExceptionText.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/FailureCases.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// The error icon is mostly red; the information icon is blue.
void ExpectErrorIcon(Session& session, const Box& box) {
    session.Shot("box-failure", box.window, [&](const ScreenImage& image) {
        ExpectBoxDrawn(image, box);
        const int red = CountColour(image, OuterRect(box.icon), Rgb(224, 32, 32), 64);
        Expect(red >= 20, "an error icon in the box: " + std::to_string(red) + " red pixels");
    });
}

void Fail(Session& session, const FailureCase& failure) {
    Stage stage(session);
    stage.PutInstaller(L"installer", failure.exeName);
    stage.PutMarker();
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
    const std::string message = failure.cause(stage);
    const std::optional<std::string> before =
        IsFile(stage.WideListPath()) ? std::optional(stage.List()) : std::nullopt;
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);

    Click(main.window, OkButton);
    // The first box must be the failure: the completion box never comes before the list is
    // saved.
    const Box box = ExpectBoxOpens(
        installer,
        FailureBox(platform::WithHint(message, core::FailureHint(failure.failure)), failure.title),
        main.window);
    ExpectErrorIcon(session, box);
    Answer(box.window, "OK");
    WaitUsable(installer, main);
    stage.Release();
    if (before) {
        ExpectBytes(stage.List(), *before, "the list after the failure");
        ExpectOnlyTheList(stage.WideListPath());
    } else {
        Expect(!IsFile(stage.WideListPath()), "no list made where there was none");
    }

    failure.fix(stage);
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    ExpectBytes(stage.List(), TypicalListInstalled, "the list once the cause is gone");
    Answer(done.window, "OK");
    WaitUsable(installer, main);
}

} // namespace

Scenarios FailureScenarios() {
    Scenarios scenarios;
    for (const FailureCase& failure : FailureCases()) {
        scenarios.push_back(
            {"failure: " + failure.name, [&failure](Session& session) { Fail(session, failure); }});
    }
    return scenarios;
}

} // namespace e2e
