#pragma once

#include <string>
#include <string_view>

#include "platform/base/FileHandle.h"
#include "platform/files/LinkRule.h"

namespace platform {

// A file that text is added to at its end, made when it is not there. Others may read, write
// and remove it meanwhile; each Append lands whole at the end, even with several writers.
class TAppendingFile {
public:
    // Fails with InOutError and the system's error number, and as ExpectReachedAsNamed does
    // with rule. With TLinkRule::Refuse the folder is checked too before a missing file is made
    // in it, so that no file is made where a link leads.
    TAppendingFile(const std::wstring& path, TLinkRule rule);

    bool IsEmpty() const;
    // Fails with InOutError and the system's error number.
    void Append(std::string_view bytes) const;

    // Whether the file at path, links followed, is this one. False when there is none.
    bool IsFile(const std::wstring& path) const;

private:
    FileHandle file_;
};

} // namespace platform
