/*
 * Turns UTF-8 straight into pinyin readings by feeding each character's code page 936 bytes into
 * pairs, each pair looked up in readings_. The constructor builds a table from BMP code point to
 * reading index for the characters that are two bytes, so a hanzi that starts a pair takes one
 * lookup. write() takes runs of such hanzi in a fast loop and sends other characters through
 * putByte. pending_ carries an odd byte from piece to piece, and lineBreaks_ decides where a CR
 * goes.
 */
#include "cli/utf8_pinyin.h"

#include <cstring>

#include "text/utf.h"

namespace quorrel::cli {

Utf8Pinyin::Utf8Pinyin()
    : bmpToBytes_(bmpCharacterBytes()),
      readings_(unitPinyinTable().data()),
      readingOfCharacter_(0x10000, kNoReading) {
    // One entry per BMP code point; a character that is not two bytes in code page 936 keeps
    // kNoReading.
    for (std::size_t cp = 0; cp < readingOfCharacter_.size(); ++cp) {
        const EncodedChar& bytes = bmpToBytes_[cp];
        if (bytes.length() == 2) {
            readingOfCharacter_[cp] =
                static_cast<std::uint16_t>(unitPinyinIndex(bytes.bytes[0], bytes.bytes[1]));
        }
    }
}

void Utf8Pinyin::convert(std::string_view piece, bool last, std::string& out) {
    const std::size_t start = out.size();
    // Grown first so that write() can put bytes through a raw pointer, then cut back to what it
    // wrote.
    out.resize(start + 7 * piece.size() + 8);
    const char* end = write(piece, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
    // A byte still pending at the end has no second byte, so it is dropped.
    if (last) {
        pending_ = -1;
    }
}

char* Utf8Pinyin::putPair(char* out, unsigned char first, unsigned char second) const {
    return readings_[unitPinyinIndex(first, second)].putTo(out);
}

char* Utf8Pinyin::putByte(char* out, unsigned char byte) {
    // The first byte of a pair is held; the second closes the pair and writes its reading.
    if (pending_ < 0) {
        pending_ = byte;
        return out;
    }
    out = putPair(out, static_cast<unsigned char>(pending_), byte);
    pending_ = -1;
    return out;
}

char* Utf8Pinyin::putCharacter(char* out, const EncodedChar& bytes) {
    const int length = bytes.length();
    for (int k = 0; k < length; ++k) {
        out = putByte(out, bytes.bytes[static_cast<std::size_t>(k)]);
    }
    return out;
}

char* Utf8Pinyin::write(std::string_view utf8, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t runStart = i;
        if (pending_ < 0) {
            // A run of hanzi that begin their pairs, which Chinese prose is made of.
            for (char32_t cp; n - i >= 4 && (cp = utf::threeByteScalar(in + i)) != 0; i += 3) {
                const std::uint16_t reading = readingOfCharacter_[cp];
                if (reading == kNoReading) {
                    break;
                }
                out = readings_[reading].putTo(out);
            }
        } else {
            // After an odd byte, each hanzi's first byte closes the pair before it.
            for (char32_t cp; n - i >= 4 && (cp = utf::threeByteScalar(in + i)) != 0; i += 3) {
                const EncodedChar& bytes = bmpToBytes_[cp];
                if (bytes.length() != 2) {
                    break;
                }
                out = putPair(out, static_cast<unsigned char>(pending_), bytes.bytes[0]);
                pending_ = bytes.bytes[1];
            }
        }
        // One passCharacter call is made for the whole run, however many hanzi it held.
        if (i != runStart) {
            lineBreaks_.passCharacter();
        }
        if (i == n) {
            break;
        }
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            // A CR goes into the pairs before the ASCII byte when lineBreaks_ asks for one, so
            // line breaks come out as CR LF.
            if (lineBreaks_.needsCrBefore(lead)) {
                out = putByte(out, '\r');
            }
            out = putByte(out, lead);
            ++i;
            continue;
        }
        // Any other character is decoded, a bad sequence becoming the replacement character, and
        // its code page 936 bytes go through the pairing one by one.
        const utf::Utf8Sequence scalar = utf::decodeUtf8(in + i, n - i);
        out = putCharacter(out, encodedCharacter(utf::scalarOrReplacement(scalar.cp)));
        lineBreaks_.passCharacter();
        i += scalar.length;
    }
    return out;
}

}  // namespace quorrel::cli
