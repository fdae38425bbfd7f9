#pragma once

#include <string>

#include "package/Text.h"

namespace package {

// A refusal for a step that failed, in the user's words: "Could not write "x" (error 5); no
// package was made." from english "Could not write "x"" and japanese ""x" を書き込めません
// でした", with the system's error number when there is one (not 0).
TRefusal Failed(const std::wstring& english, const std::wstring& japanese, unsigned long code = 0);

} // namespace package
