// Lookup tables for the encoding boundary, derived once from ICU's converters.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quorrel::detail {

// Bytes of one encoded character, most significant byte first. The value tells the length:
// below 0x100 one byte, below 0x10000 two bytes, otherwise four.
using PackedBytes = std::uint32_t;

inline int packedLength(PackedBytes bytes) { return bytes < 0x100 ? 1 : bytes < 0x10000 ? 2 : 4; }

// GB18030 four-byte sequences are b1 b2 b3 b4 with b1, b3 in 0x81-0xFE and b2, b4 in 0x30-0x39;
// they are numbered from 0 at 81 30 81 30 upwards.
constexpr std::uint32_t kFourByteCountPerLead = 10 * 126 * 10;
constexpr std::uint32_t kFirstSupplementaryIndex = (0x90 - 0x81) * kFourByteCountPerLead;

inline bool isFourByteSequence(const unsigned char* p) {
    return p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 &&
           p[2] <= 0xFE && p[3] >= 0x30 && p[3] <= 0x39;
}

inline std::uint32_t fourByteIndex(const unsigned char* p) {
    return (p[0] - 0x81u) * kFourByteCountPerLead + (p[1] - 0x30u) * 1260u + (p[2] - 0x81u) * 10u +
           (p[3] - 0x30u);
}

inline PackedBytes fourByteSequence(std::uint32_t index) {
    const std::uint32_t b4 = index % 10 + 0x30;
    const std::uint32_t b3 = index / 10 % 126 + 0x81;
    const std::uint32_t b2 = index / 1260 % 10 + 0x30;
    const std::uint32_t b1 = index / kFourByteCountPerLead + 0x81;
    return b1 << 24 | b2 << 16 | b3 << 8 | b4;
}

struct GbkCodeTables {
    // Every BMP code point's bytes: its code page 936 round-trip bytes where it has them, else
    // a GB18030 four-byte sequence. Surrogates hold the bytes of U+FFFD.
    std::vector<PackedBytes> bmpToBytes;
    // Single bytes to code points (-1 where the byte does not stand alone).
    std::array<std::int32_t, 256> singleByte;
    // Two-byte characters, indexed (lead - 0x81) * 256 + trail; 0 where unassigned.
    std::vector<char16_t> doubleByte;
    // BMP four-byte sequences by their number; 0 where unassigned.
    std::vector<char16_t> fourByteBmp;
};

// Built on first use; throws std::runtime_error if ICU lacks a converter it needs.
const GbkCodeTables& gbkCodeTables();

}  // namespace quorrel::detail
