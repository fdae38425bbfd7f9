#pragma once

#include "package/Text.h"

namespace package {

// Japanese where the user's Windows shows its own texts in Japanese (the user interface
// language, GetUserDefaultUILanguage), English elsewhere.
TLanguage UserLanguage();

} // namespace package
