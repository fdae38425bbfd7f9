#pragma once

#include "platform/drawing/Gdi.h"

namespace platform {

// The fonts the system draws title bars and message boxes in.
Font CaptionFont();
Font MessageFont();

} // namespace platform
