#pragma once

#include "platform/base/FileHandle.h"

namespace platform {

// Gives newFile, made to take file's place, file's owner and who may read and change it, as
// NewFileSecurity decides, with SeRestorePrivilege enabled meanwhile where this program holds
// it. newFile must be open with READ_CONTROL and WRITE_DAC, and with WRITE_OWNER for its owner
// to be given; file with READ_CONTROL. Nothing where the file system keeps no access lists, or
// where newFile has file's owner and list already. Fails with InOutError when the list cannot be
// set.
void KeepSecurity(const FileHandle& file, const FileHandle& newFile);

} // namespace platform
