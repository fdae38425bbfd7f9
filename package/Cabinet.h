#pragma once

#include <string>
#include <vector>

namespace package {

// One file of a cabinet: the file to take, and its name in the cabinet (ASCII).
struct TCabinetFile {
    std::wstring path;
    std::string name;
};

// Makes the cabinet folder\name (name in ASCII) of files in the order given, compressed with
// MSZIP, with cabinet.dll's FCI as Windows' own tools make the cabinets of their MSIs; its
// temporary files go into folder. Fails with TRefusal.
void MakeCabinet(const std::wstring& folder, const std::string& name,
                 const std::vector<TCabinetFile>& files);

} // namespace package
