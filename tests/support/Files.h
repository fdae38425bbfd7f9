#pragma once

#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

#include "platform/base/FileHandle.h"
#include "tests/support/Failure.h"

namespace support {

// Files that test programs prepare and check, byte for byte; paths are UTF-16. Each fails with
// Failure, whose text names the operation, the path (UTF-8) and the system's error number.
void WriteBytes(const std::wstring& path, std::string_view bytes);
std::string ReadBytes(const std::wstring& path);
bool IsFile(const std::wstring& path);
void CopyInto(const std::wstring& file, const std::wstring& copy);

// The names of the files (not folders) in folder, sorted.
std::vector<std::wstring> FileNamesIn(const std::wstring& folder);
// The names of everything in folder, files and folders, sorted.
std::vector<std::wstring> NamesIn(const std::wstring& folder);

// Makes folder and the folders above it that are missing.
void MakeFolders(const std::wstring& folder);
// Removes path, a file or a folder with everything in it, read-only files too; nothing when
// it is not there.
void RemoveTree(const std::wstring& path);

void SetReadOnly(const std::wstring& path, bool readOnly);

// Opens path as another program holding it would: for access (GENERIC_READ and so on), letting
// others do meanwhile what share names (FILE_SHARE_READ and so on).
platform::FileHandle HoldOpen(const std::wstring& path, DWORD share, DWORD access = GENERIC_READ);

// The folder that holds path: path without its last backslash and what follows.
std::wstring FolderOf(const std::wstring& path);

} // namespace support
