// Lookup tables for the encoding boundary. The build generates the mappings themselves from the
// build host's ICU (tools/generate_encoding_tables), so the program needs no ICU of its own; the
// tables that make the hot loops fast are derived from them on first use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "text/character_bytes.h"
#include "text/gbk_units.h"
#include "text/short_bytes.h"

namespace quorrel::detail {

// GB18030 four-byte sequences are b1 b2 b3 b4 with b1, b3 in 0x81-0xFE and b2, b4 in 0x30-0x39;
// they are numbered from 0 at 81 30 81 30 upwards. U+10000 and above follow from 90 30 81 30 in
// code point order.
constexpr std::uint32_t kFourByteCountPerLead = 10 * 126 * 10;
constexpr std::uint32_t kFirstSupplementaryIndex = (0x90 - 0x81) * kFourByteCountPerLead;
// The sequences that GB18030 gives BMP characters: 81 30 81 30 .. 84 31 A4 39.
constexpr std::uint32_t kBmpFourByteCount = 39420;

inline bool isFourByteSequence(const unsigned char* p) {
    return p[0] >= 0x81 && p[0] <= 0xFE && p[1] >= 0x30 && p[1] <= 0x39 && p[2] >= 0x81 &&
           p[2] <= 0xFE && p[3] >= 0x30 && p[3] <= 0x39;
}

inline std::uint32_t fourByteIndex(const unsigned char* p) {
    return (p[0] - 0x81u) * kFourByteCountPerLead + (p[1] - 0x30u) * 1260u + (p[2] - 0x81u) * 10u +
           (p[3] - 0x30u);
}

inline EncodedChar fourByteSequence(std::uint32_t index) {
    return {{static_cast<unsigned char>(index / kFourByteCountPerLead + 0x81),
             static_cast<unsigned char>(index / 1260 % 10 + 0x30),
             static_cast<unsigned char>(index / 10 % 126 + 0x81),
             static_cast<unsigned char>(index % 10 + 0x30)}};
}

// A stretch of four-byte sequences whose characters follow one another in code point order, as
// GB18030 mostly assigns them: the BMP's four-byte table is a few hundred of these.
struct FourByteRun {
    std::uint16_t firstIndex;  // the number of the first sequence
    std::uint16_t count;
    char16_t firstChar;
};

// The mappings as the build generates them, in the generated source encoding_tables.cpp.
struct GeneratedEncodingTables {
    // Single bytes to code points, as GbkCodeTables::singleByte.
    std::span<const std::int32_t, 256> singleByte;
    // Two-byte characters, as GbkCodeTables::doubleByte.
    std::span<const char16_t, gbk::kTwoByteUnitCount> doubleByte;
    // The BMP characters of four-byte sequences, in order of their first sequence; a sequence
    // in no run stands for no character.
    std::span<const FourByteRun> fourByteBmp;
};
GeneratedEncodingTables generatedEncodingTables();

struct GbkCodeTables {
    // Every BMP code point's bytes: its code page 936 round-trip bytes where it has them, else
    // a GB18030 four-byte sequence. Surrogates hold the bytes of U+FFFD.
    std::vector<EncodedChar> bmpToBytes;
    // Single bytes to code points (-1 where the byte does not stand alone).
    std::span<const std::int32_t, 256> singleByte;
    // Two-byte characters, indexed by gbk::twoByteUnitIndex; 0 where unassigned.
    std::span<const char16_t, gbk::kTwoByteUnitCount> doubleByte;
    // The same characters as UTF-8 (no bytes where unassigned).
    std::vector<ShortBytes<4>> doubleByteUtf8;
    // BMP four-byte sequences by their number; 0 where unassigned.
    std::vector<char16_t> fourByteBmp;
};

// Built on first use.
const GbkCodeTables& gbkCodeTables();

}  // namespace quorrel::detail
