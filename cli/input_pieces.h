// Input read in pieces, each cut after a whole character and checked, ready for a converter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace quorrel::cli {

// One piece of input as a converter takes it: whole characters that are good text. Where the
// input went bad, bytes holds what came before the bad byte, and bad what was wrong.
struct InputPiece {
    std::string_view bytes;
    bool last = false;  // the input ends after bytes
    std::exception_ptr bad;
};

// Takes input piece by piece into a buffer that it reuses, so memory stays the same whatever the
// length of the input. The few bytes at the end of a piece that the next piece may complete are
// held back for it: the tail of a UTF-8 character, or a lead byte waiting for its partner.
// UTF-8 is checked as toGbkText checks it; code page 936 bytes for NUL, the one byte that no
// text may hold. Offsets in errors count from the start of the input.
class InputPieces {
  public:
    explicit InputPieces(Encoding encoding) : encoding_(encoding) {}

    // Room for at least size more bytes, after the bytes held back.
    char* space(std::size_t size);
    // The next piece: the bytes held back, then the filled bytes written to space(), but for an
    // end that later bytes may complete; with last, the input ends here and the piece holds
    // everything. The piece is valid until the next call to space(). After a bad piece the
    // input is done with.
    InputPiece next(std::size_t filled, bool last);

  private:
    Encoding encoding_;
    std::string bytes_;
    std::size_t end_ = 0;       // bytes_ holds input up to here
    std::size_t taken_ = 0;     // the bytes of the last piece, at the front of bytes_
    std::uint64_t offset_ = 0;  // of bytes_[0] in the whole input
};

}  // namespace quorrel::cli
