/*
 * Runs a converter over the whole input at once, and chains converters so that each step's output
 * is the next step's piece within the same call. Also holds a converter's unfinished tail to be
 * joined with its next piece.
 */
#include "text/streaming_converter.h"

namespace quorrel {

std::string convertWhole(StreamingConverter& converter, std::string_view input) {
    std::string out;
    converter.convert(input, true, out);
    return out;
}

ConverterChain::ConverterChain(std::vector<std::unique_ptr<StreamingConverter>> steps)
    : steps_(std::move(steps)), between_(steps_.empty() ? 0 : steps_.size() - 1) {}

void ConverterChain::convert(std::string_view piece, bool last, std::string& out) {
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        // Only the last step writes to out; earlier steps write to between_[i], cleared on each
        // call because the next step reads all of it as its piece.
        std::string& result = i + 1 < steps_.size() ? between_[i] : out;
        if (&result != &out) {
            result.clear();
        }
        steps_[i]->convert(piece, last, result);
        piece = result;
    }
    // With no steps, the piece passes through unchanged.
    if (steps_.empty()) {
        out.append(piece);
    }
}

bool ConverterChain::mayRefuse() const {
    for (const std::unique_ptr<StreamingConverter>& step : steps_) {
        if (step->mayRefuse()) {
            return true;
        }
    }
    return false;
}

std::string_view HeldTail::join(std::string_view piece) {
    if (held_.empty()) {
        return piece;
    }
    joined_.assign(held_);
    joined_.append(piece);
    held_.clear();
    return joined_;
}

void HeldTail::hold(std::string_view tail) {
    // tail may lie inside joined_, which assign leaves in place when held_ is a separate buffer.
    held_.assign(tail);
}

}  // namespace quorrel
