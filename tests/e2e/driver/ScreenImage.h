#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

#include "tests/e2e/driver/Poll.h"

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

// What a capture must show: throws Failure, saying what it lacks, when it does not.
using ScreenCheck = std::function<void(const ScreenImage&)>;

// Captures area until check passes on the capture, and returns that one. Wine copies what a
// window draws to the display some time later, and a new window shows what was there before
// until then, however long the screen stays alike: only what the capture shows tells. Fails
// with check's last message when no capture within limit milliseconds passes.
ScreenImage CaptureShowing(const RECT& area, const ScreenCheck& check, DWORD limit = PatientWait);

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

// A system colour (COLOR_BTNFACE, ...) as 0xRRGGBB.
std::uint32_t SystemColour(int index);

std::string ColourText(std::uint32_t colour);

} // namespace e2e
