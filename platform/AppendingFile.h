#pragma once

#include <string>
#include <string_view>

#include "platform/FileHandle.h"

namespace platform {

// A file that text is added to at its end, made when it is not there. Others may read, write
// and remove it meanwhile; each Append lands whole at the end, even with several writers.
class TAppendingFile {
public:
    // Fails with InOutError and the system's error number.
    explicit TAppendingFile(const std::wstring& path);

    bool IsEmpty() const;
    // Fails with InOutError and the system's error number.
    void Append(std::string_view bytes) const;

private:
    FileHandle file_;
};

} // namespace platform
