#include <cstdint>

#include "package/Signature.h"

namespace package {

namespace {

// The little-endian number of size bytes at at, or nothing past the end of bytes.
bool Read(std::string_view bytes, size_t at, size_t size, uint32_t& value) {
    if (at > bytes.size() || bytes.size() - at < size) {
        return false;
    }
    value = 0;
    for (size_t byte = size; byte-- > 0;) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + byte]);
    }
    return true;
}

constexpr uint32_t Pe32 = 0x10B;
constexpr uint32_t Pe32Plus = 0x20B;
constexpr uint32_t SecurityEntry = 4;

} // namespace

bool HasCertificateTable(std::string_view pe) {
    uint32_t header = 0;
    uint32_t signature = 0;
    if (pe.substr(0, 2) != "MZ" || !Read(pe, 0x3C, 4, header) || !Read(pe, header, 4, signature) ||
        signature != 0x00004550) {
        return false;
    }
    // The optional header follows the signature and the 20 bytes of the file header.
    const size_t optional = size_t{header} + 4 + 20;
    uint32_t magic = 0;
    if (!Read(pe, optional, 2, magic) || (magic != Pe32 && magic != Pe32Plus)) {
        return false;
    }
    const size_t directories = optional + (magic == Pe32 ? 96 : 112);
    uint32_t count = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    if (!Read(pe, directories - 4, 4, count) || count <= SecurityEntry ||
        !Read(pe, directories + 8 * SecurityEntry, 4, offset) ||
        !Read(pe, directories + 8 * SecurityEntry + 4, 4, size)) {
        return false;
    }
    // The table's offset is a position in the file, not an address.
    return offset != 0 && size >= 8 && offset <= pe.size() && pe.size() - offset >= size;
}

} // namespace package
