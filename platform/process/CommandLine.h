#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The arguments of a Windows command line as GetCommandLineW gives it, after the program's own
// name, split as the C runtime and CommandLineToArgvW split them: arguments are separated by
// spaces or tabs; double quotes group spaces into one argument and are dropped; inside quotes a
// doubled quote is one literal quote; 2n backslashes before a quote give n backslashes, 2n+1
// give n and a literal quote; other backslashes stay as they are. The program's name ends at
// the first space or tab, or at its closing quote when it starts with one.
std::vector<std::wstring> CommandLineArguments(std::wstring_view commandLine);

} // namespace platform
