#pragma once

#include <string>

namespace e2e {

class Stage;

// Starts the stage's installer, presses OK and, once the completion box shows, checks that the
// list holds expected and is alone in its folder; then closes the box and waits for the window.
void InstallWithOk(Stage& stage, const std::string& expected);

} // namespace e2e
