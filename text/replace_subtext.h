// replaceSubtext: sub-text replacement that steps over two-byte units.
#pragma once

#include <cstdint>
#include <optional>

#include "text/gbk_text.h"

namespace quorrel {

// Where the scan starts and how many matches it replaces.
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
// The source is read as units: a byte 0x80-0xFF starts a two-byte unit together with whatever byte
// follows it (so 0x80 and 0xFF count as lead bytes too), any other byte is a unit of its own.
// A match is tried only where a unit starts, so 壹 (D2 BC) is not found inside 我家 (CE D2 BC D2).
// A lead byte that ends the source has no partner: it is dropped if the scan reaches it, which
// happens only for a one-byte target. 0x80 and 0xFF are the exception: code page 936 uses them as
// whole one-byte characters (€ and U+F8F5), so at the end of the source they are kept; elsewhere
// they still take the next byte with them.
//
// Without caseSensitive, ASCII A-Z match a-z; no other byte is folded.
// Whether a lead byte that ends a text is a character of its own rather than half of one.
bool isWholeCharacter(unsigned char lastByte);

GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive, const ScanRange& range = {});

}  // namespace quorrel
