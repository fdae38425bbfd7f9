#pragma once

#include <string>
#include <string_view>

#include "platform/FileHandle.h"

namespace platform {

// Writes all of data to file. Returns false, with the system's last error set, when the
// system refuses.
using WriteFunction = bool (*)(const FileHandle& file, std::string_view data);
bool WriteAll(const FileHandle& file, std::string_view data);

// Gives the existing file at path the new content in one step, so that it always holds either
// its old or its whole new content. The old file is held open so that no other program opens
// it meanwhile; the content goes to a new file beside it, which no other program can open
// either, and which then takes the old file's place, keeping the old file's attributes and
// security. On any failure the old file is left as it was and the new one removed:
// "Cannot create file %s" when the file is missing, read-only, open elsewhere or cannot be
// replaced, "Stream write error" when writing fails. write is the step that writes the
// content; tests pass one that fails.
void ReplaceFileContent(const std::wstring& path, std::string_view content,
                        WriteFunction write = WriteAll);

} // namespace platform
