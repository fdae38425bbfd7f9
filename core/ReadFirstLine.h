#pragma once

#include <string>

#include "platform/files/LinkRule.h"

namespace core {

// The longest path, in Shift-JIS bytes, that ReadFirstLine takes.
inline constexpr size_t MaxReadFirstLinePath = 259;

// The first line of the text file at path (see FirstLine), read while others may read the file
// but not write it. Ctrl-Z bytes are ordinary bytes. Fails with InOutError ("File not found",
// "I/O error 32", ...) when the file cannot be opened or read, and with
// "File name too long (more than 259 bytes)" for a longer path; with TLinkRule::Refuse, also
// for a file that links lead to (see platform::ExpectReachedAsNamed).
std::string ReadFirstLine(const std::wstring& path,
                          platform::TLinkRule rule = platform::TLinkRule::Follow);

} // namespace core
