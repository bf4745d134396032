/*
 * Converts UTF-8 text one character at a time through a WindowConversion, by way of GBK bytes, and
 * caches the result for each first-plane character in a table of 0x10000 entries that fills on
 * first use. write walks the input and calls putResult for each character, which serves cached
 * bytes or falls back to learnResult. Fast paths handle blocks of 8 ASCII bytes that the
 * conversion leaves alone and runs of three-byte characters. Characters above 0xFFFF, and those
 * whose result exceeds Result::kCapacity, are converted afresh every time. The constructor uses
 * the same cache to find which ASCII characters change.
 */
#include "cli/character_map.h"

#include <cstring>

#include "text/encoding_stream.h"
#include "text/utf.h"

namespace quorrel::cli {

CharacterMap::CharacterMap(const WindowConversion& conversion)
    : conversion_(conversion), results_(0x10000, Result::mark(kUnknown)) {
    for (char32_t cp = 1; cp < 0x80; ++cp) {
        char result[8];
        const char* end = putResult(result, cp);
        // An ASCII character counts as changing unless its result is exactly that one byte.
        asciiChanges_[cp] = end != result + 1 || result[0] != static_cast<char>(cp);
    }
}

void CharacterMap::convert(std::string_view piece, bool /*last*/, std::string& out) {
    const std::size_t start = out.size();
    // Room for three output bytes per input byte plus one; the string is then shrunk to what write
    // produced. Each piece is converted on its own, with nothing carried to the next.
    out.resize(start + 3 * piece.size() + 1);
    const char* end = write(piece, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* CharacterMap::convertCharacter(char32_t cp, char* out) {
    char utf8[4];
    const auto length = static_cast<std::size_t>(utf::putUtf8(utf8, cp) - utf8);
    char gbk[8];
    const char* gbkEnd = writeGbkBytes({utf8, length}, gbk);
    converted_.clear();
    conversion_.appendConverted({gbk, static_cast<std::size_t>(gbkEnd - gbk)}, converted_);
    return writeUtf8(converted_, out);
}

inline char* CharacterMap::putResult(char* out, char32_t cp) {
    if (cp <= 0xFFFF) {
        const Result& result = results_[cp];
        // Sizes below kUnknown are cached results; kUnknown and kTooLong both go to learnResult.
        if (result.size() < kUnknown) [[likely]] {
            return result.putTo(out);
        }
    }
    return learnResult(out, cp);
}

char* CharacterMap::learnResult(char* out, char32_t cp) {
    if (cp > 0xFFFF) {
        return convertCharacter(cp, out);
    }
    Result& result = results_[cp];
    if (result.size() == kUnknown) {
        char bytes[16];
        // Converts into scratch first, so that a result too long for the cache is never stored;
        // one that fits is stored and then served through putResult.
        const auto length = static_cast<std::size_t>(convertCharacter(cp, bytes) - bytes);
        if (length <= Result::kCapacity) {
            result = Result({bytes, length});
            return putResult(out, cp);
        }
        // Marked kTooLong so that later calls skip the scratch attempt and convert straight into
        // out.
        result = Result::mark(kTooLong);
    }
    return convertCharacter(cp, out);
}

char* CharacterMap::write(std::string_view utf8, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        if (in[i] < 0x80) {
            // An 8-byte block is copied as it is only when all eight bytes are NUL-free ASCII and
            // none of them is a changing character. Otherwise, only the first byte goes through
            // putResult.
            if (n - i >= 8 && utf::isAsciiWithoutNul(utf::loadWord(in + i))) {
                bool changes = false;
                for (std::size_t k = 0; k < 8; ++k) {
                    changes |= asciiChanges_[in[i + k]];
                }
                if (!changes) {
                    std::memcpy(out, in + i, 8);
                    i += 8;
                    out += 8;
                    continue;
                }
            }
            out = putResult(out, in[i++]);
            continue;
        }
        // A run of three-byte characters, which Chinese text is made of, in a loop of its own.
        const std::size_t runStart = i;
        // threeByteScalar yields 0 when the bytes are not a three-byte scalar. Four bytes must
        // remain, so a three-byte character at the very end is decoded below instead.
        for (char32_t cp; n - i >= 4 && (cp = utf::threeByteScalar(in + i)) != 0; i += 3) {
            out = putResult(out, cp);
        }
        if (i != runStart) {
            continue;
        }
        // Any other sequence is decoded generically; an invalid one becomes the replacement
        // character and advances by scalar.length.
        const utf::Utf8Sequence scalar = utf::decodeUtf8(in + i, n - i);
        out = putResult(out, utf::scalarOrReplacement(scalar.cp));
        i += scalar.length;
    }
    return out;
}

}  // namespace quorrel::cli
