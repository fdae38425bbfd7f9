#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/skin/ButtonLooks.h"
#include "platform/skin/SkinData.h"
#include "tests/ExpectError.h"

namespace {

std::string InstallerSkin() {
    std::ifstream file(ORVANDALE_SKIN_FILE, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The installer's own skin holds the colours its window and controls are painted with.
TEST(SkinDataTest, InstallerSkinHasItsSectionsAndColours) {
    const platform::TSkinData skin = platform::TSkinData::Parse(InstallerSkin());
    EXPECT_EQ(skin.Section("SKIN").Value("Name"), "BlueGauze (internal)");
    EXPECT_EQ(skin.Section("SKIN").Value("SkinInfo"), "4.5");
    EXPECT_EQ(skin.Section("SKIN").Color("Color"), 14604248u);
    EXPECT_EQ(skin.Section("SKIN").Color("FontColor"), 5391682u);
    EXPECT_EQ(skin.Section("FORM").Color("Color"), 14675954u);
    for (const platform::TButtonLookKeys& look : platform::ButtonLooks) {
        for (const std::string_view key : {look.Top, look.Bottom, look.Border, look.Text}) {
            EXPECT_NO_THROW(skin.Section("BUTTON").Color(key)) << key;
        }
    }
    EXPECT_NO_THROW(skin.Section("DIALOG").Color("Color"));
}

// The background is the base colour with a few lighter and darker threads: most of the
// texture is exactly the base colour.
TEST(SkinDataTest, TextureKeepsTheBaseColourMostly) {
    const platform::TSkinData skin = platform::TSkinData::Parse(InstallerSkin());
    const platform::TSkinSection& form = skin.Section("FORM");
    const platform::TSkinColor base = form.Color("Color");
    const platform::TTexture tile =
        platform::MakeTexture(skin.Section(form.Value("Texture")), base);
    ASSERT_EQ(tile.Pixels.size(), static_cast<size_t>(tile.Width * tile.Height));
    const auto exact = std::count(tile.Pixels.begin(), tile.Pixels.end(), base);
    EXPECT_GT(exact * 10, static_cast<long>(tile.Pixels.size()) * 8);
    EXPECT_LT(exact, static_cast<long>(tile.Pixels.size()));
}

TEST(SkinDataTest, TextureShades) {
    const platform::TSkinData skin = platform::TSkinData::Parse("[T]\nLight=255\nDark=255\n"
                                                                "Row1=.+\r\nRow2=-.\n");
    const platform::TTexture tile = platform::MakeTexture(skin.Section("T"), 0x00204060);
    EXPECT_EQ(tile.Width, 2);
    EXPECT_EQ(tile.Height, 2);
    EXPECT_EQ(tile.Pixels,
              (std::vector<platform::TSkinColor>{0x00204060, 0x00FFFFFF, 0, 0x00204060}));
}

TEST(SkinDataTest, CommentsSpacesAndLineEnds) {
    const platform::TSkinData skin = platform::TSkinData::Parse(
        "; a skin\r\n\r\n[A]\r\n Key = two words \r\n;Key=3\n[B]\nKey=1");
    EXPECT_EQ(skin.Section("A").Value("Key"), "two words");
    EXPECT_EQ(skin.Section("B").Number("Key"), 1);
}

TEST(SkinDataTest, Refusals) {
    const platform::TSkinData skin =
        platform::TSkinData::Parse("[A]\nKey=12x\n[T]\nLight=1\nDark=1\n"
                                   "Row1=..\nRow2=...\n[E]\nLight=1\nDark=1");
    ExpectError("Skin has no section B", [&] { skin.Section("B"); });
    ExpectError("Skin section A has no Other", [&] { skin.Section("A").Value("Other"); });
    ExpectError("Skin section A has no Key", [&] { skin.Section("A").Number("Key"); });
    ExpectError("Skin texture T has rows of different lengths",
                [&] { platform::MakeTexture(skin.Section("T"), 0); });
    ExpectError("Skin texture E is empty", [&] { platform::MakeTexture(skin.Section("E"), 0); });
    ExpectError("Skin line not understood: Key=1", [] { platform::TSkinData::Parse("Key=1"); });
    ExpectError("Skin line not understood: [A", [] { platform::TSkinData::Parse("[A"); });
}

} // namespace
