/*
 * Implements mapChineseScript over the detail::ScriptTable lookups, checking the call as a locale
 * mapping would and then rewriting each two-byte unit in the destination.
 */
#include "convert/locale_mapping.h"

#include <cstring>

#include "convert/chinese_script_table.h"
#include "simplified_to_traditional_pairs.h"
#include "traditional_to_simplified_pairs.h"

namespace quorrel {
namespace {

constexpr detail::ScriptTable kToSimplified(detail::kTraditionalToSimplifiedPairs);
constexpr detail::ScriptTable kToTraditional(detail::kSimplifiedToTraditionalPairs);

void mapUnits(const detail::ScriptTable& table, const unsigned char* in, std::size_t n,
              unsigned char* out) {
    std::memcpy(out, in, n);
    for (std::size_t pos = 0; pos + 1 < n;) {
        // Every byte of 0x80 or above is taken as a lead with the byte after it. counterpart
        // returns 0 for a pair outside the table's ranges, so such a pair is copied as it is. For
        // example, 0x41 advances one byte, and then the next two bytes are looked up together.
        if (in[pos] < 0x80) {
            ++pos;
            continue;
        }
        if (const std::uint16_t code = table.counterpart(in[pos], in[pos + 1])) {
            out[pos] = static_cast<unsigned char>(code >> 8);
            out[pos + 1] = static_cast<unsigned char>(code);
        }
        pos += 2;
    }
}

}  // namespace

std::int64_t mapChineseScript(std::uint32_t locale, std::uint32_t flags, const char* source,
                              std::int64_t sourceLength, char* destination,
                              std::int64_t destinationSize) {
    if (locale != kLocaleChinesePrc || sourceLength < 0 || destinationSize < 0) {
        return 0;
    }
    const detail::ScriptTable* table = flags == kMapSimplifiedChinese    ? &kToSimplified
                                       : flags == kMapTraditionalChinese ? &kToTraditional
                                                                         : nullptr;
    if (table == nullptr) {
        return 0;
    }
    // This size query is answered only after the locale, lengths and flag pass, so an unknown flag
    // queried with size 0 still returns 0.
    if (destinationSize == 0) {
        return sourceLength;  // every unit keeps its length
    }
    if (destinationSize < sourceLength) {
        return 0;
    }
    mapUnits(*table, reinterpret_cast<const unsigned char*>(source),
             static_cast<std::size_t>(sourceLength), reinterpret_cast<unsigned char*>(destination));
    return sourceLength;
}

}  // namespace quorrel
