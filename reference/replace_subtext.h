// The reference for text/replace_subtext.h: sub-text replacement with its whole contract, a
// start position and a count, written out one unit at a time with no shortcuts. The program
// always scans the whole text and replaces every match; the tests and the replace_subtext
// fuzzer hold the fast scan to this.
#pragma once

#include <cstdint>
#include <optional>

#include "text/gbk_text.h"

namespace quorrel::reference {

// Where the scan starts and how many matches it replaces.
struct ScanRange {
    // Byte position (from 1) at which the scan begins; the bytes before it are copied untouched.
    // Values below 1 act like 1.
    std::int64_t startPosition = 1;
    // Matches to replace; absent or negative replaces every match, 0 replaces none.
    std::optional<std::int64_t> count;
};

// The bytes before the start are copied. From there the scan walks unit by unit (the unit rule
// of text/gbk_units.h) while matches are left to replace and the target still fits: at each
// unit it replaces a match, or copies the unit. A lead byte with nothing after it is dropped.
// Whatever the scan did not reach is copied. Without caseSensitive, ASCII A-Z match a-z.
GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive, const ScanRange& range = {});

}  // namespace quorrel::reference
