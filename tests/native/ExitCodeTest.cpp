#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/ExitCode.h"

namespace {

using cli::ExitCode;
using platform::ErrorCause;

constexpr ExitCode AllCodes[] = {
    ExitCode::Installed,     ExitCode::Unexpected,    ExitCode::NoMarker,    ExitCode::HostNotFound,
    ExitCode::CannotRead,    ExitCode::CannotWrite,   ExitCode::ListRefused, ExitCode::BadArguments,
    ExitCode::LogNotWritten, ExitCode::NotSwitchedOn, ExitCode::Redirected,  ExitCode::Busy,
};

std::string GuideText(const char* guide) {
    std::ifstream file(guide, std::ios::binary);
    EXPECT_TRUE(file) << guide;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        const std::string text = GuideText(guide);
        for (const ExitCode code : AllCodes) {
            const std::wstring_view meaning = cli::ExitCodeMeaning(code);
            const std::string row = "| " + std::to_string(static_cast<int>(code)) + " | " +
                                    std::string(meaning.begin(), meaning.end()) + " |";
            EXPECT_NE(text.find(row), std::string::npos) << guide << ": " << row;
        }
    }
}

// UTF-8 of text, as the guides are saved.
std::string Utf8(std::wstring_view text) {
    std::string bytes;
    for (const wchar_t character : text) {
        const auto point = static_cast<unsigned long>(character);
        if (point < 0x80) {
            bytes += static_cast<char>(point);
        } else if (point < 0x800) {
            bytes += static_cast<char>(0xC0 | point >> 6);
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | point >> 12);
            bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return bytes;
}

// What the MSI shows a Japanese administrator of the program's exit code is how the Japanese
// guide's table begins to explain it.
TEST(ExitCodeTest, TheJapaneseGuidesTableBeginsWithTheJapaneseMeaning) {
    const std::string text = GuideText(ORVANDALE_ADMINISTRATORS_GUIDE_JA);
    for (const ExitCode code : AllCodes) {
        const std::string row = "| " + std::to_string(static_cast<int>(code)) + " | " +
                                Utf8(cli::ExitCodeMeaning(code)) + " | " +
                                Utf8(cli::ExitCodeMeaningInJapanese(code));
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
}

} // namespace
