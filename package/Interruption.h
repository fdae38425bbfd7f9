#pragma once

namespace package {

// Ctrl+C and Ctrl+Break in the console no longer end the command at once, which would leave
// its work folder behind: they ask it to stop at the end of the step it is taking.
void CatchInterruption();

// Fails with TRefusal once Ctrl+C or Ctrl+Break was pressed.
void ExpectNotInterrupted();

} // namespace package
