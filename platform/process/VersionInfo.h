#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file version "a.b.c.d" held in the fixed part of a version resource (the bytes of a
// VS_VERSIONINFO block), or nothing when the bytes are not one.
std::optional<std::string> FileVersionIn(std::string_view versionResource);

} // namespace platform
