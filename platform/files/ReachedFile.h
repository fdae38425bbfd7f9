#pragma once

#include <string>

#include "platform/base/FileHandle.h"
#include "platform/files/LinkRule.h"

namespace platform {

// The full form of path, as the system completes it: "C:\Data\list.txt" for "C:\Data\\list.txt".
std::wstring FullPath(const std::wstring& path);

// How FinalPath names a file: the forms that GetFinalPathNameByHandleW can give.
enum class TPathForm {
    Normalized, // short names made long, each name in its own letter case, with the drive
    Opened,     // the names as the file was opened by, with the drive
    VolumeGuid, // normalized, after the volume's GUID name: "\\?\Volume{...}\..."
};

// Where the open file really lives, links followed, in form: "\\?\C:\...",
// "\\?\UNC\server\share\..."; normalized unless asked otherwise. Fails with InOutError.
std::wstring FinalPath(const FileHandle& file, TPathForm form = TPathForm::Normalized);
using FinalPathFunction = std::wstring (*)(const FileHandle& file, TPathForm form);

// Fails as a file at path that could not be opened, with the system's error code: an Error
// whose cause is Redirected, "%s leads through a link that a user made; the system refused
// to follow it", for ERROR_UNTRUSTED_MOUNT_POINT (448: the system's redirection trust, which
// an elevated run sets, refused a junction or a mount point that a standard user made), and an
// InOutError with code otherwise.
[[noreturn]] void FailToOpen(const std::wstring& path, unsigned long code);

// For the open file, opened by path, whose final path the system cannot tell (error code):
// fails with "Cannot tell where %s leads", cause Redirected and that code, when path's own name
// is a link (a symbolic link, a junction or any other reparse point) or names another file;
// the file itself named there passes. Folders on the way are followed, as a rename onto path
// follows them. open opens path's name; tests pass one that answers as Windows would.
void ExpectNoLinkNamed(const FileHandle& file, const std::wstring& path, unsigned long code,
                       OpenFunction open = OpenFileHandle);

// Whether two open handles are of the same file: the same volume and the same file number.
bool IsSameFile(const FileHandle& a, const FileHandle& b);

// Whether path's own name holds the open file now: false when another program has renamed or
// removed it, or put another file, a link or a folder under that name since it was opened, and
// when nothing can be opened there. Folders on the way are followed, as a rename onto path
// follows them. open opens path's name; tests pass one that answers as Windows would.
bool IsNamedBy(const FileHandle& file, const std::wstring& path,
               OpenFunction open = OpenFileHandle);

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
