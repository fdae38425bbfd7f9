#include <gtest/gtest.h>

#include "platform/base/Error.h"

namespace {

TEST(InOutErrorTest, TextFollowsTheSystemErrorNumber) {
    const std::vector<std::pair<unsigned long, std::string>> cases = {
        {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {32, "I/O error 32"},    {1, "I/O error 1"},
        {112, "I/O error 112"},
    };
    for (const auto& [code, text] : cases) {
        const platform::InOutError error(code);
        EXPECT_EQ(error.what(), text) << code;
        EXPECT_EQ(error.Code(), code);
    }
}

TEST(InOutErrorTest, AFileHeldByAnotherProgramIsBusy) {
    const std::vector<std::pair<unsigned long, platform::ErrorCause>> cases = {
        {32, platform::ErrorCause::Busy}, {33, platform::ErrorCause::Busy},
        {2, platform::ErrorCause::Read},  {5, platform::ErrorCause::Read},
        {3, platform::ErrorCause::Read},
    };
    for (const auto& [code, cause] : cases) {
        EXPECT_EQ(platform::InOutError(code).Cause(), cause) << code;
    }
}

// A refusal that the caller knows to be another program's doing keeps its number and text.
TEST(InOutErrorTest, TakesTheCauseItIsGiven) {
    const platform::InOutError error(5, platform::ErrorCause::Busy);
    EXPECT_EQ(error.Cause(), platform::ErrorCause::Busy);
    EXPECT_EQ(error.Code(), 5u);
    EXPECT_STREQ(error.what(), "File access denied");
}

} // namespace
