#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

namespace e2e {

// Pixels of a region of the screen, as the display shows them; colours are 0xRRGGBB.
struct ScreenImage {
    RECT area{};
    std::vector<std::uint32_t> pixels;

    int Width() const { return area.right - area.left; }
    int Height() const { return area.bottom - area.top; }
    // The pixel at screen coordinates (x, y), which lie inside area.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<size_t>(y - area.top) * static_cast<size_t>(Width()) +
                      static_cast<size_t>(x - area.left)];
    }
};

constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
}

ScreenImage CaptureScreen(const RECT& area);

// Captures area once the screen stops changing there (two captures 50 ms apart alike), so
// that a window is drawn in full; fails when it keeps changing.
ScreenImage CaptureSettled(const RECT& area);

// Saves image as a 24-bit BMP file.
void SaveBmp(const ScreenImage& image, const std::wstring& path);
// Reads a BMP file that SaveBmp wrote; its area starts at (0, 0).
ScreenImage LoadBmp(const std::wstring& path);

// How many pixels of image inside region have exactly colour, or are within tolerance of it
// in each channel.
int CountColour(const ScreenImage& image, const RECT& region, std::uint32_t colour,
                int tolerance = 0);

// The colour most pixels of image inside region have.
std::uint32_t CommonestColour(const ScreenImage& image, const RECT& region);

std::string ColourText(std::uint32_t colour);

} // namespace e2e
