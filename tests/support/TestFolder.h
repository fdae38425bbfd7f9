#pragma once

#include <string>

namespace support {

// A new, empty folder for one test, removed with everything in it afterwards.
class TestFolder {
public:
    // name is the folder's own name, which may hold any character.
    explicit TestFolder(const std::wstring& name = L"folder");
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // The folder's path as Shift-JIS bytes.
    std::string Bytes() const;
    // A path inside the folder.
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring root_;
    std::wstring path_;
};

} // namespace support
