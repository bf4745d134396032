#include "convert/numerals.h"

#include <cstdint>
#include <string>

#include "text/gbk_units.h"
#include "text/internal/large_output_writer.h"

// One pass instead of ten: a one-byte target only ever matches a one-byte unit and a two-byte
// target a whole two-byte unit, replacements are whole units themselves, and no pass produces
// what a later pass looks for. So every pass sees the units the first pass saw, and mapping each
// unit once gives the same bytes as the ten passes.

namespace quorrel {
namespace {

void appendNumerals(std::string_view in, const NumeralSet& numerals, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t copied = 0;
    std::size_t pos = 0;
    while (pos < n) {
        const unsigned char byte = bytes[pos];
        if (gbk::beginsTwoByteUnit(byte)) {
            if (pos + 1 == n) {
                break;  // a lead byte without a partner is dropped
            }
            pos += 2;
        } else if (byte >= '0' && byte <= '9') {
            out.append(in.substr(copied, pos - copied)).append(numerals[byte - '0']);
            copied = ++pos;
        } else {
            ++pos;
        }
    }
    out.append(in.substr(copied, pos - copied));
}

GbkText digitsToNumerals(const GbkText& text, const NumeralSet& numerals) {
    std::string out;
    detail::reserveLargeOutput(out, 2 * text.size());
    appendNumerals(text.bytes(), numerals, out);
    return detail::assembledText(std::move(out));
}

// Digit value plus one for each two-byte unit that is a numeral of the set; 0 for every other
// unit.
using NumeralLookup = std::array<std::uint8_t, gbk::kTwoByteUnitCount>;

constexpr NumeralLookup makeLookup(const NumeralSet& numerals) {
    NumeralLookup lookup{};
    for (std::size_t value = 0; value < numerals.size(); ++value) {
        const auto lead = static_cast<unsigned char>(numerals[value][0]);
        const auto trail = static_cast<unsigned char>(numerals[value][1]);
        lookup[gbk::twoByteUnitIndex(lead, trail)] = static_cast<std::uint8_t>(value + 1);
    }
    return lookup;
}

void appendDigits(std::string_view in, const NumeralLookup& lookup, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t copied = 0;
    std::size_t pos = 0;
    // A lone lead byte at the end is never a match and is copied with the rest.
    while (pos + 1 < n) {
        if (!gbk::beginsTwoByteUnit(bytes[pos])) {
            ++pos;
            continue;
        }
        const std::uint8_t digit = lookup[gbk::twoByteUnitIndex(bytes[pos], bytes[pos + 1])];
        if (digit != 0) {
            out.append(in.substr(copied, pos - copied))
                .push_back(static_cast<char>('0' + digit - 1));
            copied = pos + 2;
        }
        pos += 2;
    }
    out.append(in.substr(copied));
}

GbkText numeralsToDigits(const GbkText& text, const NumeralLookup& lookup) {
    std::string out;
    detail::reserveLargeOutput(out, text.size());
    appendDigits(text.bytes(), lookup, out);
    return detail::assembledText(std::move(out));
}

constexpr NumeralLookup kOrdinaryLookup = makeLookup(kOrdinaryNumerals);
constexpr NumeralLookup kFinancialLookup = makeLookup(kFinancialNumerals);

}  // namespace

GbkText digitsToOrdinaryNumerals(const GbkText& text) {
    return digitsToNumerals(text, kOrdinaryNumerals);
}

GbkText ordinaryNumeralsToDigits(const GbkText& text) {
    return numeralsToDigits(text, kOrdinaryLookup);
}

GbkText digitsToFinancialNumerals(const GbkText& text) {
    return digitsToNumerals(text, kFinancialNumerals);
}

GbkText financialNumeralsToDigits(const GbkText& text) {
    return numeralsToDigits(text, kFinancialLookup);
}

void appendDigitsToOrdinaryNumerals(std::string_view units, std::string& out) {
    appendNumerals(units, kOrdinaryNumerals, out);
}

void appendOrdinaryNumeralsToDigits(std::string_view units, std::string& out) {
    appendDigits(units, kOrdinaryLookup, out);
}

void appendDigitsToFinancialNumerals(std::string_view units, std::string& out) {
    appendNumerals(units, kFinancialNumerals, out);
}

void appendFinancialNumeralsToDigits(std::string_view units, std::string& out) {
    appendDigits(units, kFinancialLookup, out);
}

}  // namespace quorrel
