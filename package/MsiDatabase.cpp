#include "package/MsiDatabase.h"

#include <windows.h>

#include <wtypes.h>

#include <msi.h>
#include <msiquery.h>

#include "package/Failure.h"
#include "package/Files.h"
#include "platform/base/Error.h"
#include "platform/process/SystemLibrary.h"

namespace package {

// msi.dll's functions the database uses, from the system folder alone (see SystemLibrary).
struct TMsiDatabase::TApi {
    platform::SystemLibrary library{L"msi.dll"};
#define ORVANDALE_MSI_FUNCTION(name) decltype(&::name) name = library.Find<decltype(&::name)>(#name)
    ORVANDALE_MSI_FUNCTION(MsiOpenDatabaseW);
    ORVANDALE_MSI_FUNCTION(MsiDatabaseImportW);
    ORVANDALE_MSI_FUNCTION(MsiDatabaseOpenViewW);
    ORVANDALE_MSI_FUNCTION(MsiViewExecute);
    ORVANDALE_MSI_FUNCTION(MsiViewClose);
    ORVANDALE_MSI_FUNCTION(MsiCreateRecord);
    ORVANDALE_MSI_FUNCTION(MsiRecordSetStringW);
    ORVANDALE_MSI_FUNCTION(MsiRecordSetInteger);
    ORVANDALE_MSI_FUNCTION(MsiRecordSetStreamW);
    ORVANDALE_MSI_FUNCTION(MsiGetSummaryInformationW);
    ORVANDALE_MSI_FUNCTION(MsiSummaryInfoSetPropertyW);
    ORVANDALE_MSI_FUNCTION(MsiSummaryInfoPersist);
    ORVANDALE_MSI_FUNCTION(MsiDatabaseCommit);
    ORVANDALE_MSI_FUNCTION(MsiCloseHandle);
#undef ORVANDALE_MSI_FUNCTION
};

namespace {

// Owns one handle msi.dll gave and closes it.
class TMsiHandle {
public:
    TMsiHandle(decltype(&::MsiCloseHandle) close, MSIHANDLE handle)
        : close_(close), handle_(handle) {}
    ~TMsiHandle() {
        if (handle_ != 0) {
            close_(handle_);
        }
    }
    TMsiHandle(const TMsiHandle&) = delete;
    TMsiHandle& operator=(const TMsiHandle&) = delete;
    MSIHANDLE Get() const { return handle_; }

private:
    decltype(&::MsiCloseHandle) close_;
    MSIHANDLE handle_;
};

// Fails with the call's name and its error number unless it succeeded.
void Expect(UINT result, const wchar_t* call, const std::wstring& about = L"") {
    if (result != ERROR_SUCCESS) {
        const std::wstring what = std::wstring(call) + (about.empty() ? L"" : L", " + about);
        throw Failed(L"Could not write the MSI (" + what + L")",
                     L"MSI を書き込めませんでした (" + what + L")", result);
    }
}

std::wstring Widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

TMsiDatabase::TMsiDatabase(const std::wstring& path, const std::wstring& work) : work_(work) {
    try {
        api_ = std::make_unique<TApi>();
    } catch (const platform::Error&) {
        throw Failed(L"Could not use msi.dll", L"msi.dll を使えませんでした");
    }
    MSIHANDLE database = 0;
    Expect(api_->MsiOpenDatabaseW(path.c_str(), MSIDBOPEN_CREATE, &database), L"MsiOpenDatabaseW");
    database_ = database;
}

TMsiDatabase::~TMsiDatabase() {
    if (database_ != 0) {
        api_->MsiCloseHandle(database_);
    }
}

void TMsiDatabase::Import(const std::string& name, const std::string& idt) {
    const std::wstring file = Widened(name);
    WriteNewFile(work_ + L"\\" + file, idt);
    Expect(api_->MsiDatabaseImportW(database_, work_.c_str(), file.c_str()), L"MsiDatabaseImportW",
           file);
}

void TMsiDatabase::Insert(const std::wstring& table, const std::vector<std::wstring>& columns,
                          const std::vector<TField>& fields) {
    std::wstring names;
    std::wstring marks;
    for (const std::wstring& column : columns) {
        names += (names.empty() ? L"`" : L", `") + column + L"`";
        marks += marks.empty() ? L"?" : L", ?";
    }
    const std::wstring query =
        L"INSERT INTO `" + table + L"` (" + names + L") VALUES (" + marks + L")";
    const TMsiHandle record(api_->MsiCloseHandle,
                            api_->MsiCreateRecord(static_cast<UINT>(fields.size())));
    for (size_t at = 0; at < fields.size(); ++at) {
        const UINT field = static_cast<UINT>(at + 1);
        const TField& value = fields[at];
        if (const auto* text = std::get_if<std::wstring>(&value)) {
            Expect(api_->MsiRecordSetStringW(record.Get(), field, text->c_str()),
                   L"MsiRecordSetStringW", table);
        } else if (const auto* number = std::get_if<int>(&value)) {
            Expect(api_->MsiRecordSetInteger(record.Get(), field, *number), L"MsiRecordSetInteger",
                   table);
        } else if (const auto* stream = std::get_if<TStreamFrom>(&value)) {
            Expect(api_->MsiRecordSetStreamW(record.Get(), field, stream->path.c_str()),
                   L"MsiRecordSetStreamW", table);
        }
    }
    MSIHANDLE view = 0;
    Expect(api_->MsiDatabaseOpenViewW(database_, query.c_str(), &view), L"MsiDatabaseOpenViewW",
           table);
    const TMsiHandle owned(api_->MsiCloseHandle, view);
    Expect(api_->MsiViewExecute(view, record.Get()), L"MsiViewExecute", table);
    Expect(api_->MsiViewClose(view), L"MsiViewClose", table);
}

void TMsiDatabase::SetSummary(const std::vector<TSummaryValue>& values) {
    MSIHANDLE summary = 0;
    Expect(api_->MsiGetSummaryInformationW(database_, nullptr, static_cast<UINT>(values.size()),
                                           &summary),
           L"MsiGetSummaryInformationW");
    const TMsiHandle owned(api_->MsiCloseHandle, summary);
    for (const TSummaryValue& value : values) {
        UINT result = ERROR_SUCCESS;
        if (const auto* number = std::get_if<int>(&value.value)) {
            // The code page is a 2-byte number, the others 4-byte ones.
            result = api_->MsiSummaryInfoSetPropertyW(summary, value.property,
                                                      value.property == 1 ? VT_I2 : VT_I4, *number,
                                                      nullptr, nullptr);
        } else if (const auto* text = std::get_if<std::wstring>(&value.value)) {
            result = api_->MsiSummaryInfoSetPropertyW(summary, value.property, VT_LPSTR, 0, nullptr,
                                                      text->c_str());
        } else {
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            result = api_->MsiSummaryInfoSetPropertyW(summary, value.property, VT_FILETIME, 0, &now,
                                                      nullptr);
        }
        Expect(result, L"MsiSummaryInfoSetPropertyW", std::to_wstring(value.property));
    }
    Expect(api_->MsiSummaryInfoPersist(summary), L"MsiSummaryInfoPersist");
}

void TMsiDatabase::Commit() {
    Expect(api_->MsiDatabaseCommit(database_), L"MsiDatabaseCommit");
}

} // namespace package
