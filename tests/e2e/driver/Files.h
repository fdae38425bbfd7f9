#pragma once

#include "tests/support/Files.h"

namespace e2e {

// Files the scenarios prepare and check, as every test program does.
using support::CopyInto;
using support::FileNamesIn;
using support::FolderOf;
using support::HoldOpen;
using support::IsFile;
using support::MakeFolders;
using support::ReadBytes;
using support::RemoveTree;
using support::SetReadOnly;
using support::WriteBytes;

} // namespace e2e
