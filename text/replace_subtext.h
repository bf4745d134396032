// replaceSubtext: sub-text replacement that steps over two-byte units.
#pragma once

#include "text/gbk_text.h"

namespace quorrel {

// Replaces every occurrence of target in source with replacement, left to right, never
// overlapping and never rescanning a replacement. The program always scans the whole text; the
// operation with a start position and a count, written out unit by unit, is
// reference/replace_subtext.h, which the tests and the fuzzer hold this one to.
//
// The source is read by the unit rule of text/gbk_units.h, and a match is tried only where a
// unit starts, so 壹 (D2 BC) is not found inside 我家 (CE D2 BC D2). A lone lead byte at the end
// of the source is dropped if the scan reaches it, which happens only for a one-byte target.
//
// Without caseSensitive, ASCII A-Z match a-z; no other byte is folded.
GbkText replaceSubtext(const GbkText& source, const GbkText& target, const GbkText& replacement,
                       bool caseSensitive);

}  // namespace quorrel
