/*
 * Converts code page 936 text between traditional and simplified characters through two
 * compile-time tables, one per direction, indexed by two-byte unit. mapUnits does the byte work
 * for every entry point. mapChineseScript fills a caller's buffer in the shape of a locale
 * mapping, and appendMapped extends a string for streamed pieces. mapScript hands a whole GbkText
 * to any LocaleMapping, the project's own by default, and keeps the input when the result looks
 * incomplete.
 */
#include "convert/chinese_script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "simplified_to_traditional_pairs.h"
#include "text/gbk_units.h"
#include "traditional_to_simplified_pairs.h"

namespace quorrel {
namespace {

// Every two-byte unit's counterpart in the other script (its code, lead byte high), or 0 where it
// has none; built at compile time from the generated pairs.
class ScriptTable {
  public:
    template <std::size_t N>
    constexpr explicit ScriptTable(const std::uint16_t (&pairs)[N][2]) {
        // A code that appears as from in more than one pair keeps the to of the last such pair.
        for (const auto& [from, to] : pairs) {
            counterparts_[gbk::twoByteUnitIndex(static_cast<unsigned char>(from >> 8),
                                                static_cast<unsigned char>(from))] = to;
        }
    }

    constexpr std::uint16_t counterpart(unsigned char first, unsigned char second) const {
        return counterparts_[gbk::twoByteUnitIndex(first, second)];
    }

  private:
    std::array<std::uint16_t, gbk::kTwoByteUnitCount> counterparts_{};
};

constexpr ScriptTable kToSimplified(kTraditionalToSimplifiedPairs);
constexpr ScriptTable kToTraditional(kSimplifiedToTraditionalPairs);

void mapUnits(const ScriptTable& table, const unsigned char* in, std::size_t n,
              unsigned char* out) {
    // Copying everything first leaves each byte that the loop skips or cannot map as it was,
    // including a lone byte at the end.
    std::memcpy(out, in, n);
    // The loop needs a pair of bytes, so a lead byte in the last position is never looked up and
    // stays as copied.
    for (std::size_t pos = 0; pos + 1 < n;) {
        if (!gbk::beginsTwoByteUnit(in[pos])) {
            ++pos;
            continue;
        }
        if (const std::uint16_t code = table.counterpart(in[pos], in[pos + 1])) {
            out[pos] = static_cast<unsigned char>(code >> 8);
            out[pos + 1] = static_cast<unsigned char>(code);
        }
        // The pair is passed over whether or not it had a counterpart, so its second byte is never
        // read as the start of a unit.
        pos += 2;
    }
}

void appendMapped(const ScriptTable& table, std::string_view units, std::string& out) {
    const std::size_t start = out.size();
    // The new room has the input's length, since every unit keeps its length, and mapUnits fills
    // all of it at once.
    out.resize(start + units.size());
    mapUnits(table, reinterpret_cast<const unsigned char*>(units.data()), units.size(),
             reinterpret_cast<unsigned char*>(out.data() + start));
}

GbkText mapScript(const GbkText& text, std::uint32_t flag, LocaleMapping mapping) {
    const auto n = static_cast<std::int64_t>(text.size());
    // The destination starts as n spaces for the mapping to overwrite.
    std::string destination(text.size(), ' ');
    const std::int64_t written =
        mapping(kLocaleChinesePrc, flag, text.bytes().data(), n, destination.data(), n);
    // The mapping may belong to the platform: a result it reports short, or one with a NUL in
    // it, is not taken.
    if (written != n || std::memchr(destination.data(), '\0', destination.size()) != nullptr) {
        return text;
    }
    return detail::assembledText(std::move(destination));
}

}  // namespace

std::int64_t mapChineseScript(std::uint32_t locale, std::uint32_t flags, const char* source,
                              std::int64_t sourceLength, char* destination,
                              std::int64_t destinationSize) {
    // A wrong locale, a negative length or an unknown flag gives 0 before the size query below is
    // answered.
    if (locale != kLocaleChinesePrc || sourceLength < 0 || destinationSize < 0) {
        return 0;
    }
    const ScriptTable* table = flags == kMapSimplifiedChinese    ? &kToSimplified
                               : flags == kMapTraditionalChinese ? &kToTraditional
                                                                 : nullptr;
    if (table == nullptr) {
        return 0;
    }
    if (destinationSize == 0) {
        return sourceLength;  // every unit keeps its length
    }
    // For example, sourceLength 10 with destinationSize 8 writes nothing and returns 0.
    if (destinationSize < sourceLength) {
        return 0;
    }
    mapUnits(*table, reinterpret_cast<const unsigned char*>(source),
             static_cast<std::size_t>(sourceLength), reinterpret_cast<unsigned char*>(destination));
    return sourceLength;
}

void appendTraditionalToSimplified(std::string_view units, std::string& out) {
    appendMapped(kToSimplified, units, out);
}

void appendSimplifiedToTraditional(std::string_view units, std::string& out) {
    appendMapped(kToTraditional, units, out);
}

GbkText traditionalToSimplified(const GbkText& text, LocaleMapping mapping) {
    return mapScript(text, kMapSimplifiedChinese, mapping);
}

GbkText simplifiedToTraditional(const GbkText& text, LocaleMapping mapping) {
    return mapScript(text, kMapTraditionalChinese, mapping);
}

}  // namespace quorrel
