#pragma once

#include <string>
#include <string_view>

namespace core {

// Where Orvandale, installed in its usual place, names its user data directory.
inline constexpr std::string_view DefaultUserDirectoryFile =
    "C:\\Program Files\\Orvandale\\UserDirectory.txt";

// The UserDirectory.txt in Orvandale's installation folder hostFolder.
std::string UserDirectoryFileIn(std::string_view hostFolder);

// Orvandale's list of learning files in its user data directory.
std::string FileInfoPath(std::string_view userDataDirectory);

} // namespace core
