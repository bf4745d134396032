#include "cli/input_pieces.h"

#include <cstring>

#include "text/encoding_stream.h"
#include "text/gbk_units.h"

namespace quorrel::cli {
namespace {

// Throws the error that the whole input would raise inside bytes, the part of it at offset.
void check(std::string_view bytes, Encoding encoding, std::uint64_t offset) {
    if (encoding == Encoding::Utf8) {
        checkUtf8(bytes, offset);
    } else if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        throw EmbeddedNulError(
            offset + static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    }
}

// Where the bad byte that error names lies in bytes, the part of the input at offset.
std::size_t badByteAt(const std::exception_ptr& error, std::uint64_t offset) {
    try {
        std::rethrow_exception(error);
    } catch (const EncodingError& bad) {
        return static_cast<std::size_t>(bad.offset() - offset);
    } catch (const EmbeddedNulError& bad) {
        return static_cast<std::size_t>(bad.offset() - offset);
    }
}

}  // namespace

char* InputPieces::space(std::size_t size) {
    // The bytes of the last piece make way for those held back after them.
    std::memmove(bytes_.data(), bytes_.data() + taken_, end_ - taken_);
    end_ -= taken_;
    offset_ += taken_;
    taken_ = 0;
    if (bytes_.size() < end_ + size) {
        bytes_.resize(end_ + size);
    }
    return bytes_.data() + end_;
}

InputPiece InputPieces::next(std::size_t filled, bool last) {
    end_ += filled;
    const std::string_view bytes(bytes_.data(), end_);
    const std::size_t length = last                          ? bytes.size()
                               : encoding_ == Encoding::Utf8 ? wholeUtf8Length(bytes)
                                                             : gbk::wholeUnitsLength(bytes);
    InputPiece piece{bytes.substr(0, length), last, nullptr};
    try {
        check(piece.bytes, encoding_, offset_);
    } catch (const EncodingError&) {
        piece.bad = std::current_exception();
    } catch (const EmbeddedNulError&) {
        piece.bad = std::current_exception();
    }
    if (piece.bad) {
        piece.bytes = piece.bytes.substr(0, badByteAt(piece.bad, offset_));
        piece.last = true;
    }
    taken_ = length;
    return piece;
}

}  // namespace quorrel::cli
