/*
 * Runs a command's converter over input that arrives in pieces, with InputPieces cutting the bytes
 * and checking them. A caller asks space() for room, fills it, then calls convert() or check()
 * with the count filled and whether the input ends there. StreamingConversion keeps the first bad
 * input's exception and converts nothing after it, while InputCheck throws at once.
 * convertInPieces drives the same loop over a string held in memory.
 */
#include "cli/streaming_conversion.h"

#include <algorithm>
#include <cstring>

namespace quorrel::cli {

StreamingConversion::StreamingConversion(const Command& command, const ConvertSettings& settings)
    : input_(settings.encoding), converter_(command.makeConverter(settings)) {}

std::string_view StreamingConversion::convert(std::size_t filled, bool last) {
    converted_.clear();
    // Once the input went bad, later calls return nothing, so the output ends at the byte before
    // the bad one.
    if (bad_) {
        return converted_;
    }
    const InputPiece piece = input_.next(filled, last);
    converter_->convert(piece.bytes, piece.last, converted_);
    // Stored only after converting, so the good bytes before the bad one are still returned;
    // throwIfBad reports the rest.
    bad_ = piece.bad;
    return converted_;
}

void StreamingConversion::throwIfBad() const {
    if (bad_) {
        std::rethrow_exception(bad_);
    }
}

InputCheck::InputCheck(const Command& command, const ConvertSettings& settings)
    : input_(settings.encoding), converter_(command.makeConverter(settings)) {
    // A converter that cannot refuse has nothing for check() to find, so it is dropped and only
    // bad bytes are looked for.
    if (!converter_->mayRefuse()) {
        converter_.reset();
    }
}

void InputCheck::check(std::size_t filled, bool last) {
    const InputPiece piece = input_.next(filled, last);
    if (converter_) {
        discarded_.clear();
        converter_->convert(piece.bytes, piece.last, discarded_);
    }
    if (piece.bad) {
        std::rethrow_exception(piece.bad);
    }
}

std::string convertInPieces(std::string_view input, const Command& command,
                            const ConvertSettings& settings, std::size_t pieceSize) {
    // A size of zero would make the first piece empty and end the run with nothing converted.
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    StreamingConversion conversion(command, settings);
    std::string result;
    std::size_t at = 0;
    for (;;) {
        // For example, 10 bytes with pieceSize 4 go as pieces of 4, 4 and 2, then a piece of 0
        // that marks the end.
        const std::size_t size = std::min(pieceSize, input.size() - at);
        char* space = conversion.space(size);
        if (size > 0) {
            std::memcpy(space, input.data() + at, size);
        }
        at += size;
        // The last call converts nothing new but what was held back, as a read that finds the
        // end of a file does.
        result.append(conversion.convert(size, size == 0));
        // Throws right after the piece holding the bad byte, so what result gathered so far is
        // dropped with it.
        conversion.throwIfBad();
        if (size == 0) {
            return result;
        }
    }
}

}  // namespace quorrel::cli
