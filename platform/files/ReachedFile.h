#pragma once

#include <string>

#include "platform/base/FileHandle.h"
#include "platform/files/LinkRule.h"

namespace platform {

// The full form of path, as the system completes it: "C:\Data\list.txt" for "C:\Data\\list.txt".
std::wstring FullPath(const std::wstring& path);

// Where the open file really lives, links followed, short names made long, each name in its
// own letter case: "\\?\C:\...", "\\?\UNC\server\share\...". Fails with InOutError.
std::wstring FinalPath(const FileHandle& file);

// The folder that holds the file at path, in full: "C:\Data" for "C:\Data\list.txt", "C:\" for
// "C:\list.txt".
std::wstring FolderOfPath(const std::wstring& path);

// Opens the folder to read its attributes, letting others read and write in it but not move or
// remove it while the handle is open. Fails with InOutError, and, as ExpectReachedAsNamed
// does with TLinkRule::Refuse, when links lead to it.
FileHandle OpenFolderAsNamed(const std::wstring& folder);

// Checks an open file against what its path promised; path is the path it was opened by.
// Fails with an Error whose cause is Redirected and whose text names path and what it leads to:
// - "%s is not a file on a disk" for a pipe, a console or a device, with the system error
//   number ERROR_BAD_FILE_TYPE;
// - with TLinkRule::Refuse, "%s leads to %s through a link; an elevated installer follows no
//   links" when the file lives elsewhere than path names it, and "%s has %d names (hard
//   links); an elevated installer opens no file with other names".
void ExpectReachedAsNamed(const FileHandle& file, const std::wstring& path, TLinkRule rule);

} // namespace platform
