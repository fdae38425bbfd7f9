#include <gtest/gtest.h>

#include "platform/base/ExceptionText.h"

namespace {

// The error box adds a full stop only after a byte that sorts after ".".
TEST(ExceptionTextTest, FullStopAfterLettersAndDigitsOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"Cannot create file C:\\data\\FileInfo\\FileInfo_PC.txt",
         "Cannot create file C:\\data\\FileInfo\\FileInfo_PC.txt."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Already ended.", "Already ended."},
        {"Stop!", "Stop!"},
        {"a/", "a/."},
        {"", ""},
        // Shift-JIS "表" (95 5C): its trail byte is 0x5C, which sorts after ".".
        {"C:\\\x95\x5C", "C:\\\x95\x5C."},
        // Half-width katakana "ｱ" (B1) sorts after "." as an unsigned byte.
        {"\xB1", "\xB1."},
    };
    for (const auto& [message, text] : cases) {
        EXPECT_EQ(platform::ExceptionText(message), text) << message;
    }
}

} // namespace
