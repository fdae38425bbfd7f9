#include "msi/InstallerLog.h"

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "platform/base/Error.h"

namespace msi {

void CloseMsiHandle::operator()(unsigned long handle) const {
    MsiCloseHandle(handle);
}

void LogLine(unsigned long install, const std::wstring& text) {
    // The text goes in as field 1 of a record whose template is "[1]", so that brackets in a
    // path are shown, not read as the installer's formatting.
    const MsiHandle record(MsiCreateRecord(1));
    if (!record) {
        return;
    }
    MsiRecordSetStringW(record.Get(), 0, L"[1]");
    MsiRecordSetStringW(record.Get(), 1, (L"Orvandale_FileInstaller: " + text).c_str());
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record.Get());
}

std::wstring Property(unsigned long install, const wchar_t* name) {
    DWORD length = 0;
    wchar_t none[1] = L"";
    UINT result = MsiGetPropertyW(install, name, none, &length);
    if (result != ERROR_MORE_DATA && result != ERROR_SUCCESS) {
        throw platform::SystemError("Cannot read the installer's property", result);
    }
    // The length is without the terminating null, which the second call writes too.
    std::wstring value(length + 1, L'\0');
    ++length;
    result = MsiGetPropertyW(install, name, value.data(), &length);
    if (result != ERROR_SUCCESS) {
        throw platform::SystemError("Cannot read the installer's property", result);
    }
    value.resize(length);
    return value;
}

} // namespace msi
