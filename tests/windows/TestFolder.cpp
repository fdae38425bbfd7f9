#include "TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>
#include <windows.h>

#include "platform/Encoding.h"

namespace fs = std::filesystem;

namespace {

std::wstring NewRoot() {
    static int count = 0;
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + L"orvandale-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
}

} // namespace

TestFolder::TestFolder(const std::wstring& name) : root_(NewRoot()), path_(root_ + L"\\" + name) {
    fs::create_directories(fs::path(path_));
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root_), ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(fs::path(root_), ignored);
}

std::string TestFolder::Bytes() const {
    return platform::ShiftJisFromWide(path_);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream file(fs::path(path), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
        throw std::runtime_error("cannot write test file");
    }
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read test file");
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void MakeFolder(const std::wstring& path) {
    fs::create_directories(fs::path(path));
}

std::vector<std::wstring> FileNames(const std::wstring& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(fs::path(folder))) {
        names.push_back(entry.path().filename().wstring());
    }
    std::sort(names.begin(), names.end());
    return names;
}
