#include <gtest/gtest.h>

#include "core/HostPaths.h"

namespace {

TEST(HostPathsTest, DefaultUserDirectoryFileIsTheFixedPath) {
    EXPECT_EQ(core::DefaultUserDirectoryFile, "C:\\Program Files\\Orvandale\\UserDirectory.txt");
}

TEST(HostPathsTest, UserDirectoryFileInAppendsASeparatorAndTheName) {
    EXPECT_EQ(core::UserDirectoryFileIn("D:\\Apps\\Orvandale"),
              "D:\\Apps\\Orvandale\\UserDirectory.txt");
    // A root already ends with a separator; the doubled one names the same file.
    EXPECT_EQ(core::UserDirectoryFileIn("D:\\"), "D:\\\\UserDirectory.txt");
}

TEST(HostPathsTest, FileInfoPathAppendsTheListsPlace) {
    // 表 ends in a backslash byte, which must not be taken for a separator.
    EXPECT_EQ(core::FileInfoPath("C:\\\x95\x5C"), "C:\\\x95\x5C\\FileInfo\\FileInfo_PC.txt");
    EXPECT_EQ(core::FileInfoPath(""), "\\FileInfo\\FileInfo_PC.txt");
}

} // namespace
