/*
 * Turns the generated mappings into the tables the conversion loops read, once per program. The
 * four-byte runs become a flat array, the decoding mappings are inverted into a per-code-point
 * encoding table, and each two-byte character's UTF-8 is computed ahead. A function-local static
 * holds the result, which bmpCharacterBytes and encodedCharacter read.
 */
#include "text/internal/gbk_code_tables.h"

#include "text/gbk_units.h"
#include "text/utf.h"

namespace quorrel::detail {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Sequences in no run stay 0. Example: a run {firstIndex 5, count 3, firstChar 0x80} sets entries
// 5, 6 and 7 to 0x80, 0x81 and 0x82.
std::vector<char16_t> expandFourByteRuns(std::span<const FourByteRun> runs) {
    std::vector<char16_t> fourByteBmp(kBmpFourByteCount, 0);
    for (const FourByteRun& run : runs) {
        for (std::uint16_t i = 0; i < run.count; ++i) {
            fourByteBmp[std::size_t{run.firstIndex} + i] = static_cast<char16_t>(run.firstChar + i);
        }
    }
    return fourByteBmp;
}

// Every BMP character is in exactly one of the generated tables; the encoder reads them the
// other way round.
std::vector<EncodedChar> bytesOfBmpCharacters(const GeneratedEncodingTables& generated,
                                              const std::vector<char16_t>& fourByteBmp) {
    std::vector<EncodedChar> bmpToBytes(0x10000, EncodedChar{});
    for (std::size_t byte = 0; byte < generated.singleByte.size(); ++byte) {
        if (const std::int32_t cp = generated.singleByte[byte]; cp >= 0) {
            bmpToBytes[static_cast<std::size_t>(cp)] = {{static_cast<unsigned char>(byte)}};
        }
    }
    for (std::size_t i = 0; i < generated.doubleByte.size(); ++i) {
        if (const char16_t cp = generated.doubleByte[i]; cp != 0) {
            // Inverts twoByteUnitIndex: i = 0x3E5 gives lead byte 0x81 + 3 = 0x84 and second byte
            // 0xE5.
            bmpToBytes[cp] = {{static_cast<unsigned char>(gbk::kFirstLeadByte + i / 0x100),
                               static_cast<unsigned char>(i % 0x100)}};
        }
    }
    for (std::uint32_t index = 0; index < fourByteBmp.size(); ++index) {
        if (const char16_t cp = fourByteBmp[index]; cp != 0) {
            bmpToBytes[cp] = fourByteSequence(index);
        }
    }
    // An unpaired surrogate is no character; it is written as U+FFFD.
    for (char32_t cp = 0xD800; cp <= 0xDFFF; ++cp) {
        // Runs after the three inversions, because it copies U+FFFD's entry, which must already
        // hold its bytes.
        bmpToBytes[cp] = bmpToBytes[kReplacementCharacter];
    }
    return bmpToBytes;
}

std::vector<ShortBytes<4>> utf8OfTwoByteCodes(std::span<const char16_t> doubleByte) {
    std::vector<ShortBytes<4>> doubleByteUtf8(doubleByte.size());
    for (std::size_t i = 0; i < doubleByte.size(); ++i) {
        if (const char16_t cp = doubleByte[i]; cp != 0) {
            char utf8[4];
            // putUtf8 returns the end of what it wrote, so its distance from utf8 is the length.
            doubleByteUtf8[i] =
                ShortBytes<4>({utf8, static_cast<std::size_t>(utf::putUtf8(utf8, cp) - utf8)});
        }
    }
    return doubleByteUtf8;
}

GbkCodeTables buildTables() {
    const GeneratedEncodingTables generated = generatedEncodingTables();
    std::vector<char16_t> fourByteBmp = expandFourByteRuns(generated.fourByteBmp);
    // Designated initializers are evaluated in order, so bmpToBytes reads fourByteBmp before the
    // last member moves it; singleByte and doubleByte stay views of the generated arrays.
    return {.bmpToBytes = bytesOfBmpCharacters(generated, fourByteBmp),
            .singleByte = generated.singleByte,
            .doubleByte = generated.doubleByte,
            .doubleByteUtf8 = utf8OfTwoByteCodes(generated.doubleByte),
            .fourByteBmp = std::move(fourByteBmp)};
}

}  // namespace

const GbkCodeTables& gbkCodeTables() {
    static const GbkCodeTables tables = buildTables();
    return tables;
}

}  // namespace quorrel::detail

namespace quorrel {

const EncodedChar* bmpCharacterBytes() { return detail::gbkCodeTables().bmpToBytes.data(); }

EncodedChar encodedCharacter(char32_t cp) {
    // U+10000 gives index 15 * 12600 = 189000, which fourByteSequence turns into 90 30 81 30.
    return cp <= 0xFFFF
               ? bmpCharacterBytes()[cp]
               : detail::fourByteSequence(detail::kFirstSupplementaryIndex + (cp - 0x10000));
}

}  // namespace quorrel
