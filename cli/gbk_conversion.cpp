/*
 * Streaming converters for code page 936 input; the pinyin one keeps byte pairs aligned across
 * pieces.
 */
#include "cli/gbk_conversion.h"

namespace quorrel::cli {

void GbkUnitConversion::convert(std::string_view piece, bool /*last*/, std::string& out) {
    conversion_.appendConverted(piece, out);
}

void GbkPinyin::convert(std::string_view piece, bool last, std::string& out) {
    lineBreaks_.append(piece, pairs_);
    // The count is rounded down to even: 5 bytes convert 4, and the fifth waits for the next
    // piece.
    const std::size_t paired = pairs_.size() & ~std::size_t{1};
    conversion_.appendConverted(std::string_view(pairs_).substr(0, paired), out);
    pairs_.erase(0, last ? pairs_.size() : paired);
}

}  // namespace quorrel::cli
