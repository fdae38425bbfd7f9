#pragma once

#include <string>

namespace package {

// The command line that signs the file at path: command with every $f replaced by path in
// double quotes. A Windows path holds no double quote, so the path stays one argument whatever
// it holds.
std::wstring SignCommandLine(const std::wstring& command, const std::wstring& path);

// Runs the publisher's sign command on the file at path and waits for it, taking what it
// prints; name is the file as the user knows it ("Orvandale_FileInstaller.exe", the MSI's
// path). Fails with TRefusal, naming the file and quoting what the command printed, when the
// command cannot be started, ends with an exit code other than 0, or leaves the file without a
// signature (signed(path) false).
void Sign(const std::wstring& command, const std::wstring& path, const std::wstring& name,
          bool (*signed_)(const std::wstring& path));

} // namespace package
