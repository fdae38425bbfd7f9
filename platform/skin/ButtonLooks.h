#pragma once

#include <array>
#include <string_view>

namespace platform {

// The keys of a skin section that a skinned button takes its colours from in one state: a
// gradient from top to bottom, its border and its text.
struct TButtonLookKeys {
    std::string_view Top;
    std::string_view Bottom;
    std::string_view Border;
    std::string_view Text;
};

inline constexpr TButtonLookKeys NormalButtonLook{"Color", "Color2", "BorderColor", "FontColor"};
inline constexpr TButtonLookKeys HotButtonLook{"HotColor", "HotColor2", "HotBorderColor",
                                               "FontColor"};
inline constexpr TButtonLookKeys PressedButtonLook{"PressedColor", "PressedColor2",
                                                   "HotBorderColor", "FontColor"};
inline constexpr TButtonLookKeys DisabledButtonLook{"DisabledColor", "DisabledColor2",
                                                    "BorderColor", "DisabledFontColor"};

// Every look, for whoever checks that a skin has all the keys a button reads.
inline constexpr std::array<TButtonLookKeys, 4> ButtonLooks{NormalButtonLook, HotButtonLook,
                                                            PressedButtonLook, DisabledButtonLook};

} // namespace platform
