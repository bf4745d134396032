// The reference for the numeral converters (convert/numerals.h): their literal definition, ten
// sub-text replacements, one per value, 0 first. The tests and the modes fuzzer hold the
// one-pass converters to it.
#pragma once

#include <cstddef>
#include <string>

#include "convert/numerals.h"
#include "text/replace_subtext.h"

namespace quorrel::reference {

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

}  // namespace quorrel::reference
