#pragma once

#include <string>

namespace package {

// The sign command, kept for the next time in the user's own settings: the file
// %APPDATA%\Orvandale\SignCommand.dat, never the registry. The command may carry the key's
// password (signtool's /p), so the file holds it encrypted for the user alone (the system's data
// protection, CryptProtectData), and only this user's logon reads it back.

// The command kept last, or empty when none is kept or the file cannot be read back.
std::wstring SavedSignCommand();

// Keeps command for the next time, replacing the one kept in one step (the folder made when it
// is not there yet). Fails with TRefusal or platform::Error when it cannot.
void SaveSignCommand(const std::wstring& command);

// The file it is kept in.
std::wstring SignCommandSettingPath();

} // namespace package
