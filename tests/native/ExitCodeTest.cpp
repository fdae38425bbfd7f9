#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/ExitCode.h"

namespace {

using cli::ExitCode;
using platform::ErrorCause;

TEST(ExitCodeTest, OneCodeForEachCauseOfAFailure) {
    const std::vector<std::pair<ErrorCause, ExitCode>> cases = {
        {ErrorCause::Read, ExitCode::CannotRead},       {ErrorCause::Write, ExitCode::CannotWrite},
        {ErrorCause::Refused, ExitCode::ListRefused},   {ErrorCause::Busy, ExitCode::Busy},
        {ErrorCause::Redirected, ExitCode::Redirected}, {ErrorCause::Other, ExitCode::Unexpected},
    };
    for (const auto& [cause, code] : cases) {
        EXPECT_EQ(cli::ExitCodeFor(cause), code) << static_cast<int>(cause);
    }
    EXPECT_EQ(static_cast<int>(ExitCode::Busy), 1618);
}

// Administrators read the codes in their guide, in English and in Japanese; the log gives the
// same words.
TEST(ExitCodeTest, TheGuidesTablesSayWhatTheLogSays) {
    for (const char* guide : {ORVANDALE_ADMINISTRATORS_GUIDE, ORVANDALE_ADMINISTRATORS_GUIDE_JA}) {
        std::ifstream file(guide, std::ios::binary);
        ASSERT_TRUE(file) << guide;
        std::stringstream text;
        text << file.rdbuf();
        for (const ExitCode code :
             {ExitCode::Installed, ExitCode::Unexpected, ExitCode::NoMarker, ExitCode::HostNotFound,
              ExitCode::CannotRead, ExitCode::CannotWrite, ExitCode::ListRefused,
              ExitCode::BadArguments, ExitCode::LogNotWritten, ExitCode::NotSwitchedOn,
              ExitCode::Redirected, ExitCode::Busy}) {
            const std::wstring_view meaning = cli::ExitCodeMeaning(code);
            const std::string row = "| " + std::to_string(static_cast<int>(code)) + " | " +
                                    std::string(meaning.begin(), meaning.end()) + " |";
            EXPECT_NE(text.str().find(row), std::string::npos) << guide << ": " << row;
        }
    }
}

} // namespace
