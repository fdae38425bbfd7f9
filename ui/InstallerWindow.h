#pragma once

#include "platform/files/ReplaceFile.h"

namespace ui {

// The installer with its window, as a double-click starts it: makes the window, handles its
// messages until it is closed, and gives the program's exit code (1 when the window cannot be
// made, after its error box). The list's save makes its calls of the system with listCalls;
// tests give ones that answer as a slow disk or server would.
int RunInstallerWindow(const platform::TSaveCalls& listCalls = {});

} // namespace ui
