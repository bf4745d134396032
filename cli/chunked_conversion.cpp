#include "cli/chunked_conversion.h"

#include <algorithm>
#include <cstring>

#include "text/encoding_stream.h"
#include "text/gbk_units.h"

namespace quorrel::cli {
namespace {

// Where a piece of input may end, unless it is the last: UTF-8 after a whole character, which in
// code page 936 ends after a whole unit too; code page 936 after a whole unit. Pinyin pairs its
// units itself, after the conversion of line breaks, so any end will do for it.
std::size_t wholeLength(std::string_view bytes, Encoding encoding, bool pairsOwnUnits) {
    if (encoding == Encoding::Utf8) {
        return wholeUtf8Length(bytes);
    }
    return pairsOwnUnits ? bytes.size() : gbk::wholeUnitsLength(bytes);
}

void checkForNul(std::string_view bytes, std::uint64_t firstOffset) {
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
        throw EmbeddedNulError(
            firstOffset + static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    }
}

// A buffer of at least size bytes, for a writer that stops where it likes; it only ever grows,
// so each size is paid for once.
char* room(std::string& buffer, std::size_t size) {
    if (buffer.size() < size) {
        buffer.resize(size);
    }
    return buffer.data();
}

}  // namespace

char* PieceBuffer::space(std::size_t size) {
    if (bytes_.size() < held_ + size) {
        bytes_.resize(held_ + size);
    }
    return bytes_.data() + held_;
}

std::string_view PieceBuffer::fill(std::size_t filled) {
    filled_ = held_ + filled;
    return {bytes_.data(), filled_};
}

void PieceBuffer::take(std::size_t length) {
    held_ = filled_ - length;
    std::memmove(bytes_.data(), bytes_.data() + length, held_);
    offset_ += length;
}

void InputCheck::check(std::size_t filled, bool last) {
    const std::string_view bytes = input_.fill(filled);
    if (encoding_ == Encoding::Utf8) {
        const std::size_t length = last ? bytes.size() : wholeUtf8Length(bytes);
        checkUtf8(bytes.substr(0, length), input_.offset());
        input_.take(length);
    } else {
        checkForNul(bytes, input_.offset());
        input_.take(bytes.size());
    }
}

ChunkedConversion::ChunkedConversion(const Command& command, Encoding encoding)
    : command_(command), encoding_(encoding) {
    if (encoding == Encoding::Utf8 && command.needsCrLfLineBreaks) {
        pinyin_.emplace();
    } else if (encoding == Encoding::Utf8) {
        characters_.emplace(command);
    }
}

std::string_view ChunkedConversion::convert(std::size_t filled, bool last) {
    const std::string_view bytes = input_.fill(filled);
    const std::size_t length =
        last ? bytes.size() : wholeLength(bytes, encoding_, command_.needsCrLfLineBreaks);
    std::string_view units = bytes.substr(0, length);
    if (pinyin_) {
        const char* end = pinyin_->convert(units, room(utf8_, 7 * length + 8), input_.offset());
        input_.take(length);
        return {utf8_.data(), static_cast<std::size_t>(end - utf8_.data())};
    }
    if (characters_) {
        const char* end = characters_->convert(units, room(utf8_, 3 * length + 1), input_.offset());
        input_.take(length);
        return {utf8_.data(), static_cast<std::size_t>(end - utf8_.data())};
    }
    // Code page 936 goes through the command's own converter, piece by piece.
    checkForNul(units, input_.offset());
    if (command_.needsCrLfLineBreaks) {
        units = pairUp(units, last);
    }
    converted_.clear();
    command_.appendConverted(units, converted_);
    input_.take(length);
    return converted_;
}

std::string_view ChunkedConversion::pairUp(std::string_view units, bool last) {
    // Drops the pairs converted the last time; an odd byte left over stays at the front.
    const std::size_t converted = pairs_.size() & ~std::size_t{1};
    pairs_.erase(0, converted);
    // What toCrLfLineBreaks does to the whole text: a CR before every LF that has none.
    const char* at = units.data();
    const char* end = at + units.size();
    while (at < end) {
        const auto* lf =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (lf == nullptr) {
            pairs_.append(at, end);
            break;
        }
        const bool afterCr = lf > units.data() ? lf[-1] == '\r' : afterCr_;
        pairs_.append(at, lf);
        pairs_.append(afterCr ? "\n" : "\r\n");
        at = lf + 1;
    }
    if (!units.empty()) {
        afterCr_ = units.back() == '\r';
    }
    return last ? pairs_ : std::string_view(pairs_).substr(0, pairs_.size() & ~std::size_t{1});
}

std::string convertInPieces(std::string_view input, const Command& command, Encoding encoding,
                            std::size_t pieceSize) {
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    ChunkedConversion conversion(command, encoding);
    std::string result;
    std::size_t at = 0;
    for (;;) {
        const std::size_t size = std::min(pieceSize, input.size() - at);
        char* space = conversion.space(size);
        if (size > 0) {
            std::memcpy(space, input.data() + at, size);
        }
        at += size;
        // The last call converts nothing new but what was held back, as a read that finds the
        // end of a file does.
        result.append(conversion.convert(size, size == 0));
        if (size == 0) {
            return result;
        }
    }
}

}  // namespace quorrel::cli
