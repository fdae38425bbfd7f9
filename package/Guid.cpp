#include "package/Guid.h"

namespace package {

namespace {

uint32_t RotateLeft(uint32_t value, int bits) {
    return value << bits | value >> (32 - bits);
}

// The package's namespace, d766b682-6e6c-457b-8147-02bb067db69f.
constexpr std::array<uint8_t, 16> Namespace{0xd7, 0x66, 0xb6, 0x82, 0x6e, 0x6c, 0x45, 0x7b,
                                            0x81, 0x47, 0x02, 0xbb, 0x06, 0x7d, 0xb6, 0x9f};

// bytes with the version in the high four bits of byte 6 and RFC 4122's variant in byte 8.
std::wstring GuidText(std::array<uint8_t, 16> bytes, uint8_t version) {
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | version << 4);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::wstring text = L"{";
    for (size_t at = 0; at < bytes.size(); ++at) {
        if (at == 4 || at == 6 || at == 8 || at == 10) {
            text += L'-';
        }
        text += L"0123456789ABCDEF"[bytes[at] >> 4];
        text += L"0123456789ABCDEF"[bytes[at] & 0xF];
    }
    return text + L"}";
}

} // namespace

std::array<uint8_t, 20> Sha1(std::string_view data) {
    std::array<uint32_t, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string message(data);
    const uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    message += static_cast<char>(0x80);
    while (message.size() % 64 != 56) {
        message += '\0';
    }
    for (int shift = 56; shift >= 0; shift -= 8) {
        message += static_cast<char>(bits >> shift & 0xFF);
    }
    for (size_t block = 0; block < message.size(); block += 64) {
        std::array<uint32_t, 80> w{};
        for (size_t i = 0; i < 16; ++i) {
            for (size_t b = 0; b < 4; ++b) {
                w[i] = w[i] << 8 | static_cast<uint8_t>(message[block + 4 * i + b]);
            }
        }
        for (size_t i = 16; i < 80; ++i) {
            w[i] = RotateLeft(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (size_t i = 0; i < 80; ++i) {
            uint32_t f = 0;
            uint32_t k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const uint32_t next = RotateLeft(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = RotateLeft(b, 30);
            b = a;
            a = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<uint8_t, 20> digest{};
    for (size_t i = 0; i < 20; ++i) {
        digest[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)) & 0xFF);
    }
    return digest;
}

std::wstring NameBasedGuid(std::string_view name) {
    const std::string input = std::string(Namespace.begin(), Namespace.end()) + std::string(name);
    const std::array<uint8_t, 20> digest = Sha1(input);
    std::array<uint8_t, 16> bytes{};
    std::copy(digest.begin(), digest.begin() + 16, bytes.begin());
    return GuidText(bytes, 5);
}

std::wstring RandomGuid(const std::array<uint8_t, 16>& random) {
    return GuidText(random, 4);
}

} // namespace package
