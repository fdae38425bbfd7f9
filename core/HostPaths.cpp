#include "core/HostPaths.h"

namespace core {

std::string UserDirectoryFileIn(std::string_view hostFolder) {
    return std::string(hostFolder) + "\\UserDirectory.txt";
}

std::string FileInfoPath(std::string_view userDataDirectory) {
    return std::string(userDataDirectory) + "\\FileInfo\\FileInfo_PC.txt";
}

} // namespace core
