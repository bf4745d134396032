// The conversion quorrel-convert runs on a stream of bytes: piece by piece through buffers that
// are reused, so that memory stays the same whatever the length of the input, with the result
// convertBytes gives on the whole input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/character_map.h"
#include "cli/command_line.h"
#include "cli/utf8_pinyin.h"

namespace quorrel::cli {

// Input taken piece by piece, with the few bytes at the end of a piece that the next piece may
// complete held back for it: the tail of a UTF-8 character, or a lead byte waiting for its
// partner.
class PieceBuffer {
  public:
    // Room for at least size more bytes, after the bytes held back.
    char* space(std::size_t size);
    // The bytes held back and the filled bytes written to space(), in order.
    std::string_view fill(std::size_t filled);
    // Takes the first `length` bytes of what fill() returned; the rest is held back.
    void take(std::size_t length);
    // Bytes taken so far: the offset in the input of the first byte held back.
    std::uint64_t offset() const { return offset_; }

  private:
    std::string bytes_;
    std::size_t held_ = 0;
    std::size_t filled_ = 0;
    std::uint64_t offset_ = 0;
};

// Checks input in pieces for what convertBytes would reject, without converting it: a regular
// file is checked before anything is written. Throws EncodingError or EmbeddedNulError, with
// offsets counted from the start of the input.
class InputCheck {
  public:
    explicit InputCheck(Encoding encoding) : encoding_(encoding) {}

    char* space(std::size_t size) { return input_.space(size); }
    // Checks what space() received and was held back, but for an end that later bytes may
    // complete; last says the input ends here, which checks everything.
    void check(std::size_t filled, bool last);

  private:
    Encoding encoding_;
    PieceBuffer input_;
};

class ChunkedConversion {
  public:
    ChunkedConversion(const Command& command, Encoding encoding);

    // Room for at least size more bytes of input.
    char* space(std::size_t size) { return input_.space(size); }
    // Converts the filled bytes that space() received, after those held back the last time,
    // but for an end that later bytes may complete; last says the input ends here, which
    // converts everything. Returns the converted bytes, valid until the next call. Throws
    // EncodingError or EmbeddedNulError with offsets counted from the start of the input; what
    // earlier calls returned is the start of the whole input's result.
    std::string_view convert(std::size_t filled, bool last);

  private:
    // Pinyin's pieces: line breaks as CR LF, cut at an even length from the start of the text.
    std::string_view pairUp(std::string_view units, bool last);

    const Command& command_;
    Encoding encoding_;
    PieceBuffer input_;
    // UTF-8 goes through one of these, in one pass without a code page 936 text.
    std::optional<CharacterMap> characters_;
    std::optional<Utf8Pinyin> pinyin_;
    std::string utf8_;  // room for their result
    // Code page 936 goes through the command's converter. For pinyin: the piece with CR LF line
    // breaks, after the odd byte left over from the last one.
    std::string pairs_;
    bool afterCr_ = false;  // the last byte of the last piece was a CR
    std::string converted_;
};

// Converts the whole of input through a ChunkedConversion that receives it pieceSize bytes at a
// time (at least 1): the command line's streaming pipeline in memory. Gives what
// convertBytes(input, command, encoding) gives, and throws what it throws.
std::string convertInPieces(std::string_view input, const Command& command, Encoding encoding,
                            std::size_t pieceSize);

}  // namespace quorrel::cli
