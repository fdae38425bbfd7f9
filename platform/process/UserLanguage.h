#pragma once

namespace platform {

// Whether the user's Windows speaks Japanese to them: the language of its user interface
// (GetUserDefaultUILanguage), which its own screens, the shutdown screen among them, are shown
// in. Texts that Windows shows beside its own are given in Japanese then, in English otherwise.
bool UserReadsJapanese();

} // namespace platform
