#include "platform/skin/SkinManager.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Error.h"
#include "platform/process/Resource.h"

namespace platform {

namespace {

TsSkinManager* defaultManager = nullptr;

// A tile as a top-down 32-bit DIB, whose pixels are 0x00RRGGBB.
Bitmap TileBitmap(const TTexture& tile) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = tile.Width;
    info.bmiHeader.biHeight = -tile.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        throw Error("Cannot create the skin's texture");
    }
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (const TSkinColor colour : tile.Pixels) {
        *pixels++ = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }
    return bitmap;
}

} // namespace

TsSkinManager::~TsSkinManager() {
    if (defaultManager == this) {
        defaultManager = nullptr;
    }
}

void TsSkinManager::Activate() {
    const auto skin = std::find_if(InternalSkins.begin(), InternalSkins.end(),
                                   [&](const TInternalSkin& s) { return s.Name == SkinName; });
    if (skin == InternalSkins.end()) {
        throw Error("Skin " + SkinName + " not found");
    }
    TSkinData data = TSkinData::Parse(ResourceData(skin->Resource));
    const std::string version = data.Section("SKIN").Value("SkinInfo");
    if (version != SkinInfo) {
        throw Error("Skin " + SkinName + " has version " + version + ", not " + SkinInfo);
    }
    skin_ = std::move(data);
    backgrounds_.clear();
    defaultManager = this;
}

TsSkinManager* DefaultSkinManager() {
    return defaultManager;
}

const TSkinSection& TsSkinManager::Section(std::string_view name) const {
    return skin_.Section(name);
}

HBRUSH TsSkinManager::BackgroundBrush(std::string_view name) {
    auto found = backgrounds_.find(name);
    if (found == backgrounds_.end()) {
        found = backgrounds_.emplace(std::string(name), MakeBackground(Section(name))).first;
    }
    return found->second.Pattern.Get();
}

TsSkinManager::TBackground TsSkinManager::MakeBackground(const TSkinSection& section) const {
    const TSkinColor colour = section.Color("Color");
    if (!section.Values.contains("Texture")) {
        return {Bitmap(), SolidBrush(colour)};
    }
    Bitmap tile = TileBitmap(MakeTexture(Section(section.Value("Texture")), colour));
    Brush pattern(CreatePatternBrush(tile.Get()));
    return {std::move(tile), std::move(pattern)};
}

} // namespace platform
