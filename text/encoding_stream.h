// The encoding boundary for a text that arrives in pieces: where a piece of UTF-8 may end, a
// check of UTF-8 that converts nothing, and conversions into a buffer that the caller reuses
// from piece to piece. Each gives, piece by piece, exactly what toGbkText and toUtf8 give
// on the whole text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/streaming_converter.h"

namespace quorrel {

// The longest prefix of utf8 that does not end inside a character: a lead byte at the end whose
// continuation bytes have not all arrived is left out, with them, for the next piece to
// complete. Every other ending stands, invalid bytes included, which fail in their own piece as
// they would in the whole text.
std::size_t wholeUtf8Length(std::string_view utf8);

// Throws the EncodingError that toGbkText(utf8) would throw, without converting anything.
// Offsets in errors count from firstOffset, the place of utf8 in a longer text.
void checkUtf8(std::string_view utf8, std::uint64_t firstOffset = 0);

// Writes toGbkText(utf8) at out, which has room for 2 * utf8.size() bytes, and returns where it
// stopped; throws as checkUtf8 does. The bytes of a character never depend on its neighbours,
// so a text encoded piece by piece (each piece cut at wholeUtf8Length) is the text encoded whole.
char* writeGbkBytes(std::string_view utf8, char* out, std::uint64_t firstOffset = 0);

// Writes toUtf8 of the code page 936 bytes gbk at out, which has room for 3 * gbk.size() bytes,
// and returns where it stopped. A piece must not end inside a character: pieces of the encoder's
// output cut where a character of the input ended are safe.
char* writeUtf8(std::string_view gbk, char* out);

// Code page 936 bytes to UTF-8, as toUtf8 decodes them, for a converter of Unicode text that runs
// on such input. A piece may end anywhere: bytes that may begin a character with the next piece
// (a lead byte, or the first bytes of a GB18030 four-byte sequence) wait for it.
class GbkToUtf8 final : public StreamingConverter {
  public:
    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    HeldTail tail_;
};

// UTF-8, whole characters without NUL, to code page 936 bytes as toGbkText encodes them.
class Utf8ToGbk final : public StreamingConverter {
  public:
    void convert(std::string_view piece, bool last, std::string& out) override;
};

}  // namespace quorrel
