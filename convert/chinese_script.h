// Traditional to simplified characters and back (modes 1 and 2).
#pragma once

#include "convert/locale_mapping.h"
#include "text/gbk_text.h"

namespace quorrel {

// Each two-byte character becomes its counterpart in the other script; everything else stays.
// The text is handed to mapping once, with room for exactly as many bytes as it has. If the
// mapping fails or fills less than that room, the result is the input unchanged: the text is
// never replaced by the blanks the mapping did not overwrite.
GbkText traditionalToSimplified(const GbkText& text, LocaleMapping mapping = mapChineseScript);
GbkText simplifiedToTraditional(const GbkText& text, LocaleMapping mapping = mapChineseScript);

}  // namespace quorrel
