#pragma once

#include <string>

#include "core/SavedLine.h"
#include "platform/files/LinkRule.h"

namespace core {

// The longest path, in Shift-JIS bytes, that ReadFirstLine takes.
inline constexpr size_t MaxReadFirstLinePath = 259;

// What ReadFirstLine does with a file saved as UTF-16.
enum class TUtf16 { Read, Refuse };

// The first line of the text file at path (see FirstLine), read while others may read the file
// but not write it, in Shift-JIS. Ctrl-Z bytes are ordinary bytes. A line saved as UTF-8, or as
// UTF-16 when utf16 says Read, becomes Shift-JIS (see SavedFirstLine); one that holds a
// character Shift-JIS cannot write, or a file saved as UTF-16 when utf16 says Refuse, is refused
// with a TInstallerError whose failure is UnreadableText and whose cause is Read. Fails with
// InOutError ("File not found", "I/O error 32", ...) when the file cannot be opened or read, and
// with "File name too long (more than 259 bytes)" for a longer path; with TLinkRule::Refuse,
// also for a file that links lead to (see platform::ExpectReachedAsNamed).
// The text of a line saved as UTF-8 or UTF-16, as the system takes it; a line saved as
// Shift-JIS, read as code page 932.
std::wstring WideFromSavedLine(const TSavedLine& line);

std::string ReadFirstLine(const std::wstring& path,
                          platform::TLinkRule rule = platform::TLinkRule::Follow,
                          TUtf16 utf16 = TUtf16::Read);

} // namespace core
