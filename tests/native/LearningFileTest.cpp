#include <gtest/gtest.h>

#include "core/LearningFile.h"

namespace {

using core::InstallPrompt;

// "【 " and " 】 をインストールします" in Shift-JIS, spelt out byte by byte.
const std::string Opening = "\x81\x79\x20";
const std::string Closing = "\x20\x81\x7A\x20"
                            "\x82\xF0\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B"
                            "\x82\xB5\x82\xDC\x82\xB7";

TEST(InstallPromptTest, FixedPiecesAreThreeAndTwentyFourShiftJisBytes) {
    ASSERT_EQ(Opening.size(), 3u);
    ASSERT_EQ(Closing.size(), 24u);
    EXPECT_EQ(InstallPrompt("TITLE"), Opening + "TITLE" + Closing);
    EXPECT_EQ(core::InstallPromptEnding(), Closing);
}

TEST(InstallPromptTest, EmptyTitleLeavesTwoSpacesBetweenTheBrackets) {
    EXPECT_EQ(InstallPrompt(""), "\x81\x79\x20\x20\x81\x7A" + Closing.substr(3));
}

TEST(InstallPromptTest, TitleBytesPassUnchanged) {
    // ソ and 表 end in a backslash byte; "&" is left for the label to interpret.
    const std::string title = "\x83\x5C\x95\x5C\\&&A&B\x1A";
    EXPECT_EQ(InstallPrompt(title), Opening + title + Closing);
}

TEST(MarkerFileNameTest, NamesTheMarkerOfEachCodeInProbeOrder) {
    std::vector<std::string> names;
    for (const std::string_view code : core::LearningFileCodes) {
        names.push_back(core::MarkerFileName(code));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"DBF_TT.txt", "DBF_TJ.txt", "DBF_DT.txt", "DBF_ETE.txt"}));
}

} // namespace
