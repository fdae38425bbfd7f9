#pragma once

#include <string>
#include <vector>

namespace package {

// One file of a zip: its name (ASCII, as the package's names are) and its bytes.
struct TZipEntry {
    std::string name;
    std::string content;
};

// A zip of entries in the order given, each compressed with deflate, with no time of its own
// (each is dated 1980-01-01 00:00, the first date a zip can hold): the same entries always give
// the same bytes. Without the extensions for files of 4 GB and more, which the package never
// holds: fails with TRefusal for an entry or a zip too large for them.
std::string ZipOf(const std::vector<TZipEntry>& entries);

} // namespace package
