// A window the system will not make is an unexpected failure: its text names the system's
// error number, the one thing a user can report.

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/controls/Label.h"
#include "tests/ExpectError.h"
#include "tests/windows/OwnWindows.h"

namespace {

TEST(ControlTest, AControlTheSystemWillNotMakeGivesItsErrorNumber) {
    ASSERT_TRUE(CanShowWindows());
    platform::TControlArgs args;
    args.Parent = nullptr; // a child window needs a parent
    args.Width = 10;
    args.Height = 10;
    platform::TsLabel label;
    ExpectError("Cannot create window (error " + std::to_string(ERROR_TLW_WITH_WSCHILD) + ")",
                [&] { label.Create(args); });
}

} // namespace
