/*
 * Replaces a target one unit at a time, starting at the start position. At each unit it compares
 * the target byte by byte, folding ASCII letters when case does not matter. On a match it writes
 * the replacement and jumps past the target; otherwise it copies the unit. replaceSubtext only
 * unwraps the texts and the ScanRange for replaced.
 */
#include "reference/replace_subtext.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "text/gbk_units.h"

namespace quorrel::reference {
namespace {

char folded(char byte, bool caseSensitive) {
    return !caseSensitive && byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                                        : byte;
}

// Reads target.size() bytes from pos, so the caller must first check that the target fits; the
// loop in replaced does so before every call.
bool matchesAt(std::string_view source, std::size_t pos, std::string_view target,
               bool caseSensitive) {
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (folded(source[pos + i], caseSensitive) != folded(target[i], caseSensitive)) {
            return false;
        }
    }
    return true;
}

std::string replaced(std::string_view source, std::string_view target, std::string_view replacement,
                     bool caseSensitive, std::int64_t start, std::optional<std::int64_t> count) {
    // An empty target would match at every position without pos moving, so the loop would never
    // end; the source comes back whole, start and count ignored.
    if (target.empty()) {
        return std::string(source);
    }
    // start is 1-based and clamped to the text, so start 3 on "abcd" gives pos 2 with "ab" copied
    // untouched, and a start past the end copies everything.
    std::size_t pos = start > 1 ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                      static_cast<std::uint64_t>(start) - 1, source.size()))
                                : 0;
    // With count 0, left starts at 0, so the first pass copies the rest and replaces nothing.
    std::int64_t left = count && *count >= 0 ? *count : -1;  // -1: no limit
    std::string out(source.substr(0, pos));
    while (pos < source.size()) {
        // Example: "abab", target "ab", count 1: the first "ab" is replaced, left drops to 0, the
        // next pass copies the second "ab" as it is.
        if (left == 0 || source.size() - pos < target.size()) {
            out += source.substr(pos);
            break;
        }
        // After a match pos skips the whole target, so matches never overlap.
        if (matchesAt(source, pos, target, caseSensitive)) {
            out += replacement;
            pos += target.size();
            if (left > 0) {
                --left;
            }
        } else if (!gbk::beginsTwoByteUnit(static_cast<unsigned char>(source[pos]))) {
            out += source[pos];
            pos += 1;
        } else if (pos + 1 < source.size()) {
            out += source.substr(pos, 2);
            pos += 2;
        } else {
            break;  // the lone lead byte at the end
        }
    }
    return out;
}

}  // namespace

GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive, const ScanRange& range) {
    return GbkText::fromBytes(replaced(source.bytes(), target.bytes(), replacement.bytes(),
                                       caseSensitive, range.startPosition, range.count));
}

}  // namespace quorrel::reference
