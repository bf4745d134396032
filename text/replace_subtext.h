// replaceSubtext: sub-text replacement that steps over two-byte units.
#pragma once

#include <cstdint>
#include <optional>

#include "text/gbk_text.h"

namespace quorrel {

// Where the scan starts and how many matches it replaces. Every caller in the program scans the
// whole text and replaces every match; the range is part of the operation's contract, which the
// tests hold it to.
struct ScanRange {
    // Byte position (from 1) at which the scan begins; the bytes before it are copied untouched.
    // Values below 1 act like 1.
    std::int64_t startPosition = 1;
    // Matches to replace; absent or negative replaces every match, 0 replaces none.
    std::optional<std::int64_t> count;
};

// Replaces occurrences of target in source with replacement, left to right, never overlapping
// and never rescanning a replacement.
//
// The source is read by the unit rule of text/gbk_units.h, and a match is tried only where a
// unit starts, so 壹 (D2 BC) is not found inside 我家 (CE D2 BC D2). A lone lead byte at the end
// of the source is dropped if the scan reaches it, which happens only for a one-byte target.
//
// Without caseSensitive, ASCII A-Z match a-z; no other byte is folded.
GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive, const ScanRange& range = {});

}  // namespace quorrel
