#include "cli/utf8_pinyin.h"

#include <cstring>

#include "convert/text_to_pinyin.h"
#include "text/encoding_steps.h"

namespace quorrel::cli {

Utf8Pinyin::Utf8Pinyin()
    : bmpToBytes_(detail::gbkCodeTables().bmpToBytes.data()),
      pieces_(unitPinyinTable().data()),
      pieceOfCharacter_(0x10000, kNoPiece) {
    for (std::size_t cp = 0; cp < pieceOfCharacter_.size(); ++cp) {
        const detail::EncodedChar& bytes = bmpToBytes_[cp];
        if (bytes.length() == 2) {
            pieceOfCharacter_[cp] =
                static_cast<std::uint16_t>(unitPinyinIndex(bytes.bytes[0], bytes.bytes[1]));
        }
    }
}

char* Utf8Pinyin::putPair(char* out, unsigned char first, unsigned char second) const {
    const UnitPinyin& piece = pieces_[unitPinyinIndex(first, second)];
    std::memcpy(out, piece.data(), piece.size());
    return out + piece[7];
}

char* Utf8Pinyin::putByte(char* out, unsigned char byte) {
    if (pending_ < 0) {
        pending_ = byte;
        return out;
    }
    out = putPair(out, static_cast<unsigned char>(pending_), byte);
    pending_ = -1;
    return out;
}

char* Utf8Pinyin::putCharacter(char* out, const detail::EncodedChar& bytes) {
    const int length = bytes.length();
    for (int k = 0; k < length; ++k) {
        out = putByte(out, bytes.bytes[static_cast<std::size_t>(k)]);
    }
    return out;
}

char* Utf8Pinyin::convert(std::string_view utf8, char* out, std::uint64_t firstOffset) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        // A run of hanzi that begin their pairs, which Chinese prose is made of.
        if (pending_ < 0) {
            const std::size_t runStart = i;
            for (char32_t cp; n - i >= 4 && (cp = utf::threeByteScalar(in + i)) != 0; i += 3) {
                const std::uint16_t piece = pieceOfCharacter_[cp];
                if (piece == kNoPiece) {
                    break;
                }
                std::memcpy(out, pieces_[piece].data(), sizeof(UnitPinyin));
                out += pieces_[piece][7];
            }
            if (i != runStart) {
                afterCr_ = false;
            }
        } else {
            // After an odd byte, each hanzi's first byte closes the pair before it.
            const std::size_t runStart = i;
            for (char32_t cp; n - i >= 4 && (cp = utf::threeByteScalar(in + i)) != 0; i += 3) {
                const detail::EncodedChar& bytes = bmpToBytes_[cp];
                if (bytes.length() != 2) {
                    break;
                }
                out = putPair(out, static_cast<unsigned char>(pending_), bytes.bytes[0]);
                pending_ = bytes.bytes[1];
            }
            if (i != runStart) {
                afterCr_ = false;
            }
        }
        if (i == n) {
            break;
        }
        const unsigned char lead = in[i];
        if (lead < 0x80) {
            if (lead == 0) {
                throw EncodingError(EncodingError::Kind::NulCharacter, firstOffset + i);
            }
            // A bare LF is CR LF inside, as in the window.
            if (lead == '\n' && !afterCr_) {
                out = putByte(out, '\r');
            }
            out = putByte(out, lead);
            afterCr_ = lead == '\r';
            ++i;
            continue;
        }
        const utf::Utf8Sequence scalar = detail::checkedScalar(in, i, n, firstOffset);
        out = putCharacter(out, detail::encodedScalar(bmpToBytes_, scalar.cp));
        afterCr_ = false;
        i += scalar.length;
    }
    return out;
}

}  // namespace quorrel::cli
