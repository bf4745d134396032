// Traditional to simplified characters and back (modes 1 and 2), character by character.
#pragma once

#include <string>
#include <string_view>

#include "convert/locale_mapping.h"
#include "text/gbk_text.h"

namespace quorrel {

// The project's own mapping, over the character tables of convert/data: code page 936 text is
// read by the unit rule, each two-byte character is written as its counterpart in the other
// script, and every other unit (single bytes, characters without a counterpart, the four-byte
// sequences of the encoding boundary) is copied as it is; the length never changes.
// It takes the locale 2052 with one of the two flags of locale_mapping.h. With destinationSize 0
// it returns the size needed and writes nothing. It fails, writing nothing, for another locale
// or flag, a negative length, or a destination that is too small.
std::int64_t mapChineseScript(std::uint32_t locale, std::uint32_t flags, const char* source,
                              std::int64_t sourceLength, char* destination,
                              std::int64_t destinationSize);

// Each two-byte character becomes its counterpart in the other script; everything else stays.
// The text is handed to mapping once, with room for exactly as many bytes as it has. If the
// mapping fails or fills less than that room, the result is the input unchanged: the text is
// never replaced by the blanks the mapping did not overwrite.
GbkText traditionalToSimplified(const GbkText& text, LocaleMapping mapping = mapChineseScript);
GbkText simplifiedToTraditional(const GbkText& text, LocaleMapping mapping = mapChineseScript);

// The project's own mapping of a text that comes in pieces, appending each piece's result to
// out; pieces cut after whole units give the whole text's result.
void appendTraditionalToSimplified(std::string_view units, std::string& out);
void appendSimplifiedToTraditional(std::string_view units, std::string& out);

}  // namespace quorrel
