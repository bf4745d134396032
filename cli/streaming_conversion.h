// The conversion quorrel-convert runs on a stream of bytes: piece by piece through buffers that
// are reused, so that memory stays the same whatever the length of the input.
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/input_pieces.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// Reads input the way InputPieces cuts and checks it, and runs the command's converter on it.
class StreamingConversion {
  public:
    StreamingConversion(const Command& command, const ConvertSettings& settings);

    // Room for at least size more bytes of input.
    char* space(std::size_t size) { return input_.space(size); }
    // Converts the filled bytes that space() received, after those held back the last time;
    // last says the input ends here. Returns the converted bytes, valid until the next call:
    // over all calls, the whole input's result. Where the input went bad, returns the
    // conversion of everything before the bad byte, and throwIfBad() throws what was wrong.
    // Input that the converter refuses throws ConversionRefused from here.
    std::string_view convert(std::size_t filled, bool last);
    // Throws EncodingError or EmbeddedNulError, with offsets counted from the start of the
    // input, if the input went bad.
    void throwIfBad() const;

  private:
    InputPieces input_;
    std::unique_ptr<StreamingConverter> converter_;
    std::string converted_;
    std::exception_ptr bad_;
};

// Checks input in pieces for what the conversion would refuse, writing nothing: a regular file
// is checked whole before anything of it is written. Bad bytes are looked for without
// converting; a converter that may refuse input (StreamingConverter::mayRefuse) is run too.
class InputCheck {
  public:
    InputCheck(const Command& command, const ConvertSettings& settings);

    char* space(std::size_t size) { return input_.space(size); }
    // Throws what StreamingConversion would throw for the input so far, but for an end that
    // later bytes may complete; last says the input ends here.
    void check(std::size_t filled, bool last);

  private:
    InputPieces input_;
    std::unique_ptr<StreamingConverter> converter_;  // only one that may refuse
    std::string discarded_;
};

// Converts the whole of input through a StreamingConversion that receives it pieceSize bytes at
// a time (at least 1): the command line's streaming pipeline in memory. Throws what
// throwIfBad throws.
std::string convertInPieces(std::string_view input, const Command& command,
                            const ConvertSettings& settings, std::size_t pieceSize);

}  // namespace quorrel::cli
