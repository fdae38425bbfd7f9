#pragma once

#include <string>
#include <string_view>

namespace package {

// The full path of path, as Windows resolves it against the current folder. Fails with
// TRefusal.
std::wstring FullPath(const std::wstring& path);

// The folder that holds the file or folder at a full path.
std::wstring ParentFolder(const std::wstring& fullPath);

// The last part of a full path: its file or folder name.
std::wstring FileName(const std::wstring& fullPath);

// Whether two full paths name the same file, or inner is inside the folder outer, as Windows
// compares names: without regard to case.
bool SamePath(std::wstring_view one, std::wstring_view other);
bool IsInside(std::wstring_view inner, std::wstring_view outer);

// Whether something (a file, a folder or a link) has the name path.
bool Exists(const std::wstring& path);
// Whether path names a folder itself, not a link or junction to one.
bool IsPlainFolder(const std::wstring& path);
// Whether the folder at path holds nothing.
bool IsEmptyFolder(const std::wstring& path);

// Makes the file path, which must be new, with content. Fails with TRefusal.
void WriteNewFile(const std::wstring& path, std::string_view content);
// Makes the folder path, which must be new. Fails with TRefusal.
void MakeFolder(const std::wstring& path);
// Copies the file from to the new file to. Fails with TRefusal.
void CopyNewFile(const std::wstring& from, const std::wstring& to);
// The whole content of the file at path. Fails with TRefusal.
std::string ReadFileContent(const std::wstring& path);
// Removes the file or folder at path and all a folder holds; a link or junction inside is
// removed itself, never what it leads to. Does what it can, and says nothing of what it
// could not.
void RemoveAll(const std::wstring& path);

} // namespace package
