#pragma once

#include <string>
#include <string_view>

namespace core {

// The steps of an installation that need no user: the window's OK and the quiet install take
// the same ones, in the same order, with the same errors.

// The user data directory named on the first line of the UserDirectory.txt at
// userDirectoryFile. Fails as ReadFirstLine does.
std::string ReadUserDataDirectory(const std::string& userDirectoryFile);

// Switches the learning file code on in Orvandale's list at fileInfoPath and writes the list
// back, as TFileInfoList's LoadFromFile, MarkInstalled and SaveToFile do, with their errors.
void SwitchOnLearningFile(const std::string& fileInfoPath, std::string_view code);

// Whether the learning file code is switched on in the list at fileInfoPath: its "Version" is
// "10" and its "OnOff" is "ON". Changes nothing. Fails as LoadFromFile does.
bool IsLearningFileSwitchedOn(const std::string& fileInfoPath, std::string_view code);

} // namespace core
