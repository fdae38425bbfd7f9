#pragma once

#include <string>

namespace package {

// What the MSI of a package holds and where it is made.
struct TMsiContent {
    std::wstring code;      // TT, TJ, DT or ETE
    std::wstring title;     // the learning file's title
    std::wstring version;   // X.Y.Z
    std::wstring program;   // the installer to install, perhaps signed
    std::wstring marker;    // its marker
    std::wstring actionDll; // the custom action's DLL
    std::wstring work;      // a new folder for the cabinet and the .idt files
};

// Makes the new MSI path: per machine, without a user interface, 32-bit. It puts the installer
// and its marker into "Orvandale Learning Files\<code>" under Program Files, then runs the
// installed program /quiet from a deferred custom action, not impersonating, that fails the
// installation (and so rolls the files back) when the learning file is not switched on. Its
// UpgradeCode follows from the code alone, so that every version of one learning file upgrades
// the one before, and an older version is refused; the ProductCode from the code and the
// version. Fails with TRefusal.
void MakeMsi(const std::wstring& path, const TMsiContent& content);

} // namespace package
