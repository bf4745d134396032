// The window's pinyin on UTF-8 input, in one pass from UTF-8 to the readings.
//
// Used for pinyin when the input is UTF-8, the default. Held to the window's whole-text
// conversion (decode, CR LF line breaks, textToPinyin) by tests/streaming_conversion_test.cpp
// and the convert_bytes fuzzer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/text_to_pinyin.h"
#include "text/character_bytes.h"
#include "text/line_breaks.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// Gives what decoding UTF-8, turning line breaks into CR LF and textToPinyin give, without
// building the code page 936 text: each character's bytes go straight into the pairs that
// pinyin reads, and a hanzi that begins a pair, the common case, is looked up at once. The
// pairing and the line breaks carry over from piece to piece; a byte left over after the last
// piece is dropped, as textToPinyin drops an odd last byte.
class Utf8Pinyin final : public StreamingConverter {
  public:
    Utf8Pinyin();

    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    char* write(std::string_view utf8, char* out);
    // Adds one byte of the code page 936 text to the pairs.
    char* putByte(char* out, unsigned char byte);
    char* putCharacter(char* out, const EncodedChar& bytes);
    char* putPair(char* out, unsigned char first, unsigned char second) const;

    const EncodedChar* bmpToBytes_;
    const UnitPinyin* readings_;
    // For every BMP character that is two bytes in code page 936, where in readings_ its
    // reading is; kNoReading for the others.
    std::vector<std::uint16_t> readingOfCharacter_;
    static constexpr std::uint16_t kNoReading = 0xFFFF;
    int pending_ = -1;  // the first byte of a pair still waiting for its second
    CrLfLineBreaks lineBreaks_;
};

}  // namespace quorrel::cli
