// The numeral converters' literal definition, which the tests and the fuzzer hold the one-pass
// converters to: ten replaceSubtext passes, one per value, 0 first.
#pragma once

#include <cstddef>
#include <string>

#include "convert/numerals.h"
#include "text/replace_subtext.h"

namespace quorrel::testing_support {

inline GbkText tenPasses(const GbkText& input, const NumeralSet& numerals, bool fromDigits) {
    GbkText text = input;
    for (std::size_t value = 0; value < 10; ++value) {
        const GbkText digit = GbkText::fromBytes(std::string(1, static_cast<char>('0' + value)));
        const GbkText numeral = GbkText::fromBytes(std::string(numerals[value]));
        text = fromDigits ? replaceSubtext(text, digit, numeral, true)
                          : replaceSubtext(text, numeral, digit, true);
    }
    return text;
}

}  // namespace quorrel::testing_support
