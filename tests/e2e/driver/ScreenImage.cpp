#include "tests/e2e/driver/ScreenImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/drawing/Gdi.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Poll.h"

namespace e2e {

namespace {

// Owns a memory device context with a 32-bit top-down bitmap selected into it.
class MemoryBitmap {
public:
    MemoryBitmap(HDC screen, int width, int height) : dc_(CreateCompatibleDC(screen)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        Expect(dc_ != nullptr && bitmap_ != nullptr, "a bitmap for a screenshot");
        old_ = SelectObject(dc_, bitmap_);
    }
    ~MemoryBitmap() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    HDC Dc() const { return dc_; }
    const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(bits_); }

private:
    HDC dc_;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) >
            tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

ScreenImage CaptureScreen(const RECT& area) {
    ScreenImage image;
    image.area = area;
    const platform::ReleasedDC screen = platform::ClientDC(nullptr);
    MemoryBitmap bitmap(screen.Get(), image.Width(), image.Height());
    Expect(BitBlt(bitmap.Dc(), 0, 0, image.Width(), image.Height(), screen.Get(), area.left,
                  area.top, SRCCOPY) != 0,
           "a copy of the screen");
    GdiFlush();
    const size_t count = static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height());
    image.pixels.resize(count);
    std::transform(bitmap.Bits(), bitmap.Bits() + count, image.pixels.begin(),
                   [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
    return image;
}

ScreenImage CaptureShowing(const RECT& area, const ScreenCheck& check, DWORD limit) {
    std::string lacking;
    std::optional<ScreenImage> shown = support::PollUntil(
        [&]() -> std::optional<ScreenImage> {
            ScreenImage image = CaptureScreen(area);
            try {
                check(image);
                return image;
            } catch (const Failure& failure) {
                lacking = failure.what();
                return std::nullopt;
            }
        },
        limit, 20);
    if (!shown) {
        throw Failure(lacking + " (in every capture for " + std::to_string(limit / 1000) + " s)");
    }
    return std::move(*shown);
}

void SaveBmp(const ScreenImage& image, const std::wstring& path) {
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(image.Width()) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = rowSize * static_cast<std::uint32_t>(image.Height());
    std::string file = "BM";
    PutLittleEndian(file, 54 + dataSize, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 54, 4);
    PutLittleEndian(file, 40, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(image.Width()), 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(image.Height()), 4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 24, 2);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, dataSize, 4);
    PutLittleEndian(file, 3780, 4);
    PutLittleEndian(file, 3780, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 0, 4);
    for (int y = image.area.bottom - 1; y >= image.area.top; --y) {
        std::string row;
        for (int x = image.area.left; x < image.area.right; ++x) {
            PutLittleEndian(row, image.At(x, y), 3);
        }
        row.resize(rowSize, '\0');
        file += row;
    }
    WriteBytes(path, file);
}

ScreenImage LoadBmp(const std::wstring& path) {
    const std::string file = ReadBytes(path);
    const auto number = [&](size_t at, int bytes) {
        Expect(at + static_cast<size_t>(bytes) <= file.size(), "a whole BMP file " + Utf8(path));
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(file[at + static_cast<size_t>(i)]);
        }
        return value;
    };
    Expect(file.starts_with("BM") && number(28, 2) == 24, "a 24-bit BMP file " + Utf8(path));
    const size_t data = number(10, 4);
    ScreenImage image;
    image.area = {0, 0, static_cast<LONG>(number(18, 4)), static_cast<LONG>(number(22, 4))};
    const size_t rowSize = (static_cast<size_t>(image.Width()) * 3 + 3) & ~size_t{3};
    image.pixels.resize(static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        // Bottom row first.
        const size_t row = data + rowSize * static_cast<size_t>(image.Height() - 1 - y);
        for (int x = 0; x < image.Width(); ++x) {
            image.pixels[static_cast<size_t>(y * image.Width() + x)] =
                number(row + static_cast<size_t>(x) * 3, 3);
        }
    }
    return image;
}

int CountColour(const ScreenImage& image, const RECT& region, std::uint32_t colour, int tolerance) {
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            count += Near(image.At(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

std::uint32_t CommonestColour(const ScreenImage& image, const RECT& region) {
    std::map<std::uint32_t, int> counts;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            ++counts[image.At(x, y)];
        }
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

std::uint32_t SystemColour(int index) {
    const COLORREF colour = GetSysColor(index);
    return Rgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

std::string ColourText(std::uint32_t colour) {
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u,%u,%u)", colour >> 16 & 0xFF, colour >> 8 & 0xFF,
                  colour & 0xFF);
    return text;
}

} // namespace e2e
