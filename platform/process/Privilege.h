#pragma once

#include "platform/base/FileHandle.h"

namespace platform {

// One privilege of this process's token enabled for as long as this lives, where the token
// holds it; afterwards as it was.
class TEnabledPrivilege {
public:
    // name: the privilege's name, such as L"SeRestorePrivilege".
    explicit TEnabledPrivilege(const wchar_t* name);
    ~TEnabledPrivilege();
    TEnabledPrivilege(const TEnabledPrivilege&) = delete;
    TEnabledPrivilege& operator=(const TEnabledPrivilege&) = delete;

    // Whether the privilege is enabled: false where the token does not hold it.
    bool Enabled() const { return enabled_; }

private:
    KernelHandle token_;
    unsigned long luidLow_ = 0;
    long luidHigh_ = 0;
    bool enabled_ = false;
    bool wasEnabled_ = false;
};

} // namespace platform
