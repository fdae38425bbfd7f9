#pragma once

#include <string>

namespace support {

// A symbolic link to a file or a folder, as the file system keeps it, made when this object is
// and removed, the link alone, when it ends: under Wine a Unix symbolic link, made with ln and
// removed with rm (Wine's CreateSymbolicLinkW reports success and makes nothing, and its
// DeleteFileW of a link removes the file it points to; Wine shows a Unix link to Windows
// programs as the file or folder it points to); on Windows one that CreateSymbolicLinkW makes.
class SymbolicLink {
public:
    // Fails with Failure.
    SymbolicLink(const std::wstring& link, const std::wstring& target);
    ~SymbolicLink();
    SymbolicLink(const SymbolicLink&) = delete;
    SymbolicLink& operator=(const SymbolicLink&) = delete;

private:
    std::wstring link_;
    std::wstring unixLink_; // empty outside Wine
};

// Gives the file at path a second name, other. Fails with Failure.
void MakeHardLink(const std::wstring& other, const std::wstring& path);

} // namespace support
