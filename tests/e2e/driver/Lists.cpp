/*
 * Joins the names found in the list's folder with spaces and compares them with the list's own
 * name, so a failure shows the leftovers.
 */
#include "tests/e2e/driver/Lists.h"

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"

namespace e2e {

void ExpectOnlyTheList(const std::wstring& listPath) {
    std::wstring names;
    for (const std::wstring& name : FileNamesIn(FolderOf(listPath))) {
        names += (names.empty() ? L"" : L" ") + name;
    }
    ExpectText(names, listPath.substr(listPath.find_last_of(L'\\') + 1),
               "the files beside the list");
}

} // namespace e2e
