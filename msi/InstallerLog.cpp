#include "msi/InstallerLog.h"

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include "platform/base/Error.h"
#include "platform/process/UserLanguage.h"

namespace msi {

namespace {

// A record whose field 1 is text, and whose template (field 0), when given, is "[1]", so that
// brackets in a path are shown, not read as the installer's formatting.
MsiHandle TextRecord(const std::wstring& text, bool withTemplate) {
    MsiHandle record(MsiCreateRecord(1));
    if (record) {
        if (withTemplate) {
            MsiRecordSetStringW(record.Get(), 0, L"[1]");
        }
        MsiRecordSetStringW(record.Get(), 1, text.c_str());
    }
    return record;
}

} // namespace

void CloseMsiHandle::operator()(unsigned long handle) const {
    MsiCloseHandle(handle);
}

void LogLine(unsigned long install, const std::wstring& text) {
    const MsiHandle record = TextRecord(L"Orvandale_FileInstaller: " + text, true);
    if (record) {
        MsiProcessMessage(install, INSTALLMESSAGE_INFO, record.Get());
    }
}

void ShowError(unsigned long install, const std::wstring& text) {
    // With field 0 set, the installer formats the record with it and looks up no message
    // number in field 1 (MsiProcessMessage); OK, and the error icon, as a box has them.
    const MsiHandle record = TextRecord(text, true);
    if (record) {
        MsiProcessMessage(install,
                          static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR),
                          record.Get());
    }
}

bool ShowActionData(unsigned long install, const std::wstring& text) {
    // Action data takes its template from the action's ActionText row: field 0 stays empty.
    const MsiHandle record = TextRecord(text, false);
    return !record ||
           MsiProcessMessage(install, INSTALLMESSAGE_ACTIONDATA, record.Get()) != IDCANCEL;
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

TLanguage DisplayLanguage() {
    return platform::UserReadsJapanese() ? TLanguage::Japanese : TLanguage::English;
}

} // namespace msi
