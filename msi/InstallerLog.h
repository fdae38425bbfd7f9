#pragma once

#include <string>

#include "msi/ActionTexts.h"
#include "platform/base/UniqueHandle.h"

namespace msi {

struct CloseMsiHandle {
    void operator()(unsigned long handle) const;
};

// Owns one Windows Installer handle (a record, a database view) and closes it.
using MsiHandle = platform::UniqueHandle<unsigned long, CloseMsiHandle>;

// Adds a line to the installation's log (msiexec /l), and to nothing the user sees.
void LogLine(unsigned long install, const std::wstring& text);

// The reason the installation fails, as an error message: a box with OK in a full interface,
// nothing to see without one, and an error line in every log.
void ShowError(unsigned long install, const std::wstring& text);

// What the action is doing, as its action data: the line below its description in the
// progress dialog (the package's ActionText row gives the template "[1]"), and a line of the
// verbose log. False when the user has pressed Cancel.
bool ShowActionData(unsigned long install, const std::wstring& text);

// The value of a property of the running installation; CustomActionData in a deferred action.
std::wstring Property(unsigned long install, const wchar_t* name);

// The language of what the action shows: that of Windows' display language, as the account
// the action runs as (SYSTEM's is the system's) has it.
TLanguage DisplayLanguage();

} // namespace msi
