#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/files/LinkRule.h"

namespace platform {

// True when path names an existing regular file; a folder of that name does not count.
bool FileExists(const std::wstring& path);

// Opens or makes the file at path with open. Fails as FailToOpen does with the system's error
// number, and as ExpectReachedAsNamed does for a file that is not a file on a disk or that
// links lead to against rule.
FileHandle OpenFileOrFail(const std::wstring& path, unsigned long access, unsigned long share,
                          unsigned long disposition, unsigned long flags = 0,
                          TLinkRule rule = TLinkRule::Follow, OpenFunction open = OpenFileHandle);

// Opens a file for reading as a text file is opened: others may read it meanwhile but not
// write it. Fails as OpenFileOrFail does.
FileHandle OpenForReading(const std::wstring& path, TLinkRule rule = TLinkRule::Follow);

// Calls attempt, and again after a pause that grows from a few milliseconds to a tenth of a
// second, for up to wait milliseconds in all, while it fails because another program holds a
// file (an InOutError whose cause is Busy); then lets that error go on. Any other failure goes
// on at once. This is the one place where the program waits for another program's file; the
// window's messages are handled meanwhile (platform::PauseHandlingMessages).
void RetryWhileHeldElsewhere(unsigned long wait, const std::function<void()>& attempt);

// Reads up to size bytes into buffer and returns how many; 0 at the end of the file.
// Fails with InOutError and the system's error number.
size_t ReadSome(const FileHandle& file, char* buffer, size_t size);

// "Cannot open file %s" for the file at path (Shift-JIS) that error kept from being opened,
// with the error's cause: Busy when another program holds it, Read otherwise.
Error CannotOpenFile(const std::string& path, const InOutError& error);

// Reads a whole file as a file stream does, sharing it as OpenForReading does. Fails with
// "Cannot open file %s", as ExpectReachedAsNamed does, or with "Stream read error".
std::string LoadFileContent(const std::wstring& path, TLinkRule rule = TLinkRule::Follow);

// The whole content of a file just opened. Fails with "Stream read error".
std::string ReadWholeFile(const FileHandle& file);

} // namespace platform
