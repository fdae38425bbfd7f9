#include "package/Zip.h"

#include <cstdint>
#include <limits>
#include <zlib.h>

#include "package/Failure.h"

namespace package {

namespace {

// The date 1980-01-01 in the zip's MS-DOS form, and the time 00:00.
constexpr uint16_t DosDate = (0 << 9) | (1 << 5) | 1;
constexpr uint16_t DosTime = 0;
// Version 2.0, which deflate needs; "made by" MS-DOS, whose attributes the entries have none of.
constexpr uint16_t Version = 20;
constexpr uint16_t DeflateMethod = 8;

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

TRefusal TooLarge() {
    return Failed(L"The zip would be larger than 4 GB", L"zip が 4 GB を超えます");
}

uint32_t Size32(size_t size) {
    if (size >= std::numeric_limits<uint32_t>::max()) {
        throw TooLarge();
    }
    return static_cast<uint32_t>(size);
}

// content compressed with deflate as a zip holds it: raw, without zlib's header and check.
std::string Deflated(const std::string& content) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw Failed(L"Could not compress the zip's files",
                     L"zip のファイルを圧縮できませんでした");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(Size32(content.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw Failed(L"Could not compress the zip's files",
                     L"zip のファイルを圧縮できませんでした");
    }
    return out;
}

// What the local header and the central directory's entry both say of an entry.
void PutCommonFields(std::string& out, const TZipEntry& entry, uint32_t crc,
                     uint32_t compressedSize) {
    Put16(out, Version);
    Put16(out, 0); // no flags: the name is ASCII, the sizes are in the header
    Put16(out, DeflateMethod);
    Put16(out, DosTime);
    Put16(out, DosDate);
    Put32(out, crc);
    Put32(out, compressedSize);
    Put32(out, Size32(entry.content.size()));
    Put16(out, static_cast<uint32_t>(entry.name.size()));
    Put16(out, 0); // no extra field
}

} // namespace

std::string ZipOf(const std::vector<TZipEntry>& entries) {
    std::string zip;
    std::string directory;
    for (const TZipEntry& entry : entries) {
        const std::string compressed = Deflated(entry.content);
        const uint32_t crc =
            static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                        static_cast<uInt>(entry.content.size())));
        const uint32_t offset = Size32(zip.size());

        Put32(zip, 0x04034B50);
        PutCommonFields(zip, entry, crc, Size32(compressed.size()));
        zip += entry.name;
        zip += compressed;

        Put32(directory, 0x02014B50);
        Put16(directory, Version); // made by
        PutCommonFields(directory, entry, crc, Size32(compressed.size()));
        Put16(directory, 0); // no comment
        Put16(directory, 0); // disk 0
        Put16(directory, 0); // internal attributes: binary
        Put32(directory, 0); // external attributes: none
        Put32(directory, offset);
        directory += entry.name;
    }
    const uint32_t directoryOffset = Size32(zip.size());
    zip += directory;
    Put32(zip, 0x06054B50);
    Put16(zip, 0); // this disk
    Put16(zip, 0); // the directory's disk
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put32(zip, Size32(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0); // no comment
    Size32(zip.size());
    return zip;
}

} // namespace package
