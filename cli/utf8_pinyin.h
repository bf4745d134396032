// UTF-8 to pinyin in one pass, for the command line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "convert/text_to_pinyin.h"
#include "text/gbk_code_tables.h"

namespace quorrel::cli {

// What decoding UTF-8, turning line breaks into CR LF and textToPinyin give, without building
// the code page 936 text: each character's bytes go straight into the pairs that pinyin reads,
// and a hanzi that begins a pair, the common case, is looked up at once. The pairing and the
// line breaks carry over from piece to piece.
class Utf8Pinyin {
  public:
    Utf8Pinyin();

    // Writes the readings of utf8, whole characters, at out, which has room for
    // 7 * utf8.size() + 8 bytes, and returns where it stopped. Throws EncodingError as
    // toGbkText, with offsets counted from firstOffset. A byte left over waits for the next
    // piece; after the last piece it is dropped, as textToPinyin drops an odd last byte.
    char* convert(std::string_view utf8, char* out, std::uint64_t firstOffset);

  private:
    // Adds one byte of the code page 936 text to the pairs.
    char* putByte(char* out, unsigned char byte);
    char* putCharacter(char* out, const detail::EncodedChar& bytes);
    char* putPair(char* out, unsigned char first, unsigned char second) const;

    const detail::EncodedChar* bmpToBytes_;
    const UnitPinyin* pieces_;
    // For every BMP character that is two bytes in code page 936, where in pieces_ its reading
    // is; kNoPiece for the others.
    std::vector<std::uint16_t> pieceOfCharacter_;
    static constexpr std::uint16_t kNoPiece = 0xFFFF;
    int pending_ = -1;      // the first byte of a pair still waiting for its second
    bool afterCr_ = false;  // the last character was a CR
};

}  // namespace quorrel::cli
