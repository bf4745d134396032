/*
 * Scans the source left to right a unit at a time and tries a match only where a unit starts.
 * Unmatched bytes are copied in one block when a match or the end of the source interrupts them,
 * and each match writes the replacement in its place. Case folding covers ASCII only and applies
 * both to the quick first-byte test and to the full comparison.
 */
#include "text/replace_subtext.h"

#include <cstring>
#include <string>

#include "text/gbk_units.h"
#include "text/internal/large_output_writer.h"

namespace quorrel {
namespace {

unsigned char foldAsciiCase(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Reads target.size() bytes at at; the caller's loop condition guarantees that many remain.
bool matchesAt(const unsigned char* at, std::string_view target, bool caseSensitive) {
    if (caseSensitive) {
        return std::memcmp(at, target.data(), target.size()) == 0;
    }
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (foldAsciiCase(at[i]) != foldAsciiCase(static_cast<unsigned char>(target[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive) {
    const std::string_view s = source.bytes();
    const std::string_view t = target.bytes();
    if (s.empty() || t.empty()) {
        return source;
    }

    const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::string result;
    // A guess of half again the source's length; appends past it grow the string as usual.
    detail::reserveLargeOutput(result, n + n / 2);
    // Bytes from copyFrom up to the scan position are copied in one block when the scan stops.
    std::size_t copyFrom = 0;
    std::size_t pos = 0;
    const auto comparable = [caseSensitive](unsigned char byte) {
        return caseSensitive ? byte : foldAsciiCase(byte);
    };
    const unsigned char firstOfTarget = comparable(static_cast<unsigned char>(t[0]));
    // Stops once fewer than t.size() bytes remain, so matchesAt never reads past the end; those
    // bytes are copied after the loop.
    while (n - pos >= t.size()) {
        if (comparable(bytes[pos]) == firstOfTarget && matchesAt(bytes + pos, t, caseSensitive)) {
            result.append(s.substr(copyFrom, pos - copyFrom)).append(replacement.bytes());
            pos += t.size();
            copyFrom = pos;
        } else if (!gbk::beginsTwoByteUnit(bytes[pos])) {
            pos += 1;
        } else if (pos + 1 == n) {
            // A lead byte with no partner (malformed input): the scan leaves it behind.
            result.append(s.substr(copyFrom, pos - copyFrom));
            copyFrom = n;
            break;
        } else {
            // Skips a lead byte together with its partner, so no match can start on a unit's
            // second byte.
            pos += 2;
        }
    }
    result.append(s.substr(copyFrom));
    return detail::assembledText(std::move(result));
}

}  // namespace quorrel
