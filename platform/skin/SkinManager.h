#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "platform/drawing/Gdi.h"
#include "platform/skin/SkinData.h"

namespace platform {

// A skin kept inside the program's resources.
struct TInternalSkin {
    std::string Name;
    const wchar_t* Resource = nullptr;
};

// Holds the skin that skinned windows and controls paint themselves with.
class TsSkinManager {
public:
    TsSkinManager() = default;
    ~TsSkinManager();
    TsSkinManager(const TsSkinManager&) = delete;
    TsSkinManager& operator=(const TsSkinManager&) = delete;

    std::vector<TInternalSkin> InternalSkins;
    // The internal skin to use, and the version of the stored format it must have.
    std::string SkinName;
    std::string SkinInfo;

    // Loads SkinName from InternalSkins. Fails with "Skin %s not found" or, when the skin was
    // stored in another format version, "Skin %s has version %s, not %s".
    void Activate();

    const TSkinSection& Section(std::string_view name) const;
    // The section's Color under its Texture, if it names one; made when first asked for.
    HBRUSH BackgroundBrush(std::string_view section);

private:
    struct TBackground {
        Bitmap Tile;
        Brush Pattern;
    };
    TBackground MakeBackground(const TSkinSection& section) const;

    TSkinData skin_;
    std::map<std::string, TBackground, std::less<>> backgrounds_;
};

// The skin manager activated last, which message boxes paint themselves with; nullptr before.
TsSkinManager* DefaultSkinManager();

} // namespace platform
