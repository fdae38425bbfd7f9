#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace package {

// A field of a row: a text, a number, a stream read from a file, or nothing (a null field).
struct TStreamFrom {
    std::wstring path;
};
using TField = std::variant<std::monostate, std::wstring, int, TStreamFrom>;

// The summary information's values that the package sets (the property numbers of
// MsiSummaryInfoSetPropertyW).
struct TSummaryValue {
    unsigned property;
    std::variant<int, std::wstring, bool> value; // bool: the time now
};

// A new Windows Installer database written with msi.dll's own API: made with MSIDBOPEN_CREATE,
// its code page and tables imported from .idt files, its rows inserted through its SQL with
// every value a ? parameter, its summary information set, then committed. Every failure is a
// TRefusal naming the call and its error number.
class TMsiDatabase {
public:
    // Makes the database path, which must be new; work is a folder for the .idt files.
    TMsiDatabase(const std::wstring& path, const std::wstring& work);
    ~TMsiDatabase();
    TMsiDatabase(const TMsiDatabase&) = delete;
    TMsiDatabase& operator=(const TMsiDatabase&) = delete;

    // The text of an .idt file, imported: the code page ("\r\n\r\n932\t_ForceCodepage\r\n") or a
    // table's three header lines.
    void Import(const std::string& name, const std::string& idt);
    // INSERT INTO table (columns) VALUES (?, ...) with fields.
    void Insert(const std::wstring& table, const std::vector<std::wstring>& columns,
                const std::vector<TField>& fields);
    void SetSummary(const std::vector<TSummaryValue>& values);
    void Commit();

private:
    struct TApi;
    std::unique_ptr<TApi> api_;
    unsigned long database_ = 0;
    std::wstring work_;
};

} // namespace package
