#pragma once

#include <string>
#include <string_view>

namespace package {

// Whether the program file's bytes pe carry an Authenticode signature: a certificate table
// (the security entry of its data directory) inside the file. Whether the signature chains to
// a trusted root is not asked: a test PC may not trust the publisher's authority.
bool HasCertificateTable(std::string_view pe);

// Whether the MSI at path carries an Authenticode signature: its \x05DigitalSignature stream.
bool HasMsiSignature(const std::wstring& path);

} // namespace package
