/*
 * Runs one whole install through the main window, each step waiting for the state the next one
 * needs, and leaves the window open and usable.
 */
#include "tests/e2e/driver/InstallWithOk.h"

#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"

namespace e2e {

void InstallWithOk(Stage& stage, const std::string& expected) {
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    Click(main.window, OkButton);
    const Box done = ExpectBoxOpens(installer, CompletionBox, main.window);
    // Read while the box is still open, so a list saved only after the answer fails here.
    ExpectBytes(stage.List(), expected, "the list once the completion box shows");
    ExpectOnlyTheList(stage.WideListPath());
    Answer(done.window, "OK");
    WaitUsable(installer, main);
}

} // namespace e2e
