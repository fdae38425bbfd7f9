#pragma once

#include <exception>
#include <string>

#include "package/Text.h"

namespace package {

// A refusal for a step that failed, in the user's words: "Could not write "x" (error 5); no
// package was made." from english "Could not write "x"" and japanese ""x" を書き込めません
// でした", with the system's error number when there is one (not 0).
TRefusal Failed(const std::wstring& english, const std::wstring& japanese, unsigned long code = 0);

// What the user reads of a failure nobody foresaw: what failed, in the platform's own words
// (Shift-JIS), and that no package was made.
TText UnexpectedFailure(const std::exception& failure);

} // namespace package
