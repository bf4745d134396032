// The one shape of a conversion that runs on a stream: pieces in, converted bytes out, with an
// unfinished tail held back for the next piece.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// A conversion that takes its input piece by piece and gives, over all the pieces, exactly what it
// gives the whole input in one piece: the output is the same at any piece size.
//
// Each piece holds whole characters of the converter's input: well-formed UTF-8 without NUL for a
// converter of Unicode text, whole units (text/gbk_units.h) without NUL for one of code page 936
// bytes. Whoever reads the input cuts and checks it so (cli/input_pieces.h).
class StreamingConverter {
  public:
    virtual ~StreamingConverter() = default;

    // Converts piece, the next part of the input, and appends to out what no later input can
    // change. What may still change, such as a word, a number or a unit that the next piece may
    // continue, is held back and converted with the next piece. With last, the input ends after
    // piece, and everything left is written.
    //
    // A converter that cannot convert some input (an amount it cannot write) throws
    // ConversionRefused; what it appended to out for that call, and the input's result as a
    // whole, is then void.
    virtual void convert(std::string_view piece, bool last, std::string& out) = 0;

    // Whether convert may throw ConversionRefused: whoever must not write a partial result (the
    // command line, for a regular file) then converts the input once to check it first.
    virtual bool mayRefuse() const { return false; }
};

// Input that a converter refuses. The message names the place and what is wrong, in the words
// of the converter's input: "line 3: 1.234 has more than two decimals".
class ConversionRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole input in one piece: the definition that a converter's pieces are held to.
std::string convertWhole(StreamingConverter& converter, std::string_view input);

// Converters one after another, each one's output the next one's input.
class ConverterChain final : public StreamingConverter {
  public:
    explicit ConverterChain(std::vector<std::unique_ptr<StreamingConverter>> steps);
    void convert(std::string_view piece, bool last, std::string& out) override;
    bool mayRefuse() const override;

  private:
    std::vector<std::unique_ptr<StreamingConverter>> steps_;
    std::vector<std::string> between_;  // each step's output, reused from piece to piece
};

// The tail that a converter holds back, joined with the next piece.
class HeldTail {
  public:
    // What was held, followed by piece: piece itself when nothing was held. Valid until the next
    // call to join or hold.
    std::string_view join(std::string_view piece);
    // Keeps tail, the end of what join returned, for the next join.
    void hold(std::string_view tail);
    bool empty() const { return held_.empty(); }

  private:
    std::string held_;
    std::string joined_;
};

}  // namespace quorrel
