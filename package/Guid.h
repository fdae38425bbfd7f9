#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace package {

// The SHA-1 digest of data (FIPS 180-4), for the name-based GUIDs below.
std::array<uint8_t, 20> Sha1(std::string_view data);

// A GUID of this learning file's own, the same in every build: the name-based UUID (version 5,
// RFC 4122) of name in the package's own namespace, as "{D8F7AF2B-200B-5B46-AFEA-995D72F37D82}".
// The MSI's UpgradeCode, ProductCode and component codes follow from the learning file's code
// and version this way; Windows Installer matches an installed product by them, so the names and
// the namespace never change.
std::wstring NameBasedGuid(std::string_view name);

// A GUID from 16 random bytes, marked as random (version 4), in the same form.
std::wstring RandomGuid(const std::array<uint8_t, 16>& random);

} // namespace package
