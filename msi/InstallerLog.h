#pragma once

#include <string>

#include "platform/base/UniqueHandle.h"

namespace msi {

struct CloseMsiHandle {
    void operator()(unsigned long handle) const;
};

// Owns one Windows Installer handle (a record, a database view) and closes it.
using MsiHandle = platform::UniqueHandle<unsigned long, CloseMsiHandle>;

// Adds a line to the installation's log (msiexec /l), and to nothing the user sees.
void LogLine(unsigned long install, const std::wstring& text);

// The value of a property of the running installation; CustomActionData in a deferred action.
std::wstring Property(unsigned long install, const wchar_t* name);

} // namespace msi
