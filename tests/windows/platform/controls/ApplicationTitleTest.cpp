#include <gtest/gtest.h>

#include "platform/controls/Application.h"

namespace {

// The error box's title comes from the program's file name, whatever folder it was started in.
TEST(ApplicationTitleTest, FileNameBeforeItsFirstDotWithTheRestInLowerCase) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"C:\\Users\\u\\Downloads\\Orvandale_FileInstaller.exe", L"Orvandale_fileinstaller"},
        {L"C:\\Setup.v2\\INSTALL.Copy.EXE", L"Install"},
        {L"C:\\a.b\\orvandale.exe", L"orvandale"},
        {L"\\\\server\\share\\Ärger ÜBER.exe", L"Ärger über"},
        {L"C:\\ソ表\\インストーラ.exe", L"インストーラ"},
        {L"C:\\x\\X.exe", L"X"},
        {L"C:\\x\\NoDot", L"Nodot"},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(platform::ApplicationTitle(path), title);
    }
}

} // namespace
