#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A colour as Windows stores it: 0x00BBGGRR.
using TSkinColor = std::uint32_t;

// One section of a skin: named values such as "Color=14675954".
class TSkinSection {
public:
    std::string Name;
    std::map<std::string, std::string, std::less<>> Values;

    // Fail with "Skin section %s has no %s" when the key is missing or not a number.
    std::string Value(std::string_view key) const;
    TSkinColor Color(std::string_view key) const;
    int Number(std::string_view key) const;
};

// A skin in the installer's own stored format: "[SECTION]" lines start a section, "Key=Value"
// lines fill it, lines starting with ";" and empty lines are comments.
class TSkinData {
public:
    static TSkinData Parse(std::string_view text);

    // Fails with "Skin has no section %s".
    const TSkinSection& Section(std::string_view name) const;

private:
    std::map<std::string, TSkinSection, std::less<>> sections_;
};

// A texture tile: rows of "." (the base colour), "+" (lighter) and "-" (darker), given by the
// section's Row1, Row2, ... values; "Light" and "Dark" say how far each step moves toward white
// or black, out of 255. Returns the tile's pixels row by row.
struct TTexture {
    int Width = 0;
    int Height = 0;
    std::vector<TSkinColor> Pixels;
};
TTexture MakeTexture(const TSkinSection& texture, TSkinColor base);

} // namespace platform
