// The reference for the pinyin dictionary's lookup on texts: lookupPinyin, the dictionary's
// operation as the window's model defines it, over the same tables that pinyinReading reads
// (convert/pinyin_dictionary.h). The conversion asks pinyinReading for reading 1 once per
// position and keeps the answers; the tests hold the dictionary's every reading to its data
// through this.
#pragma once

#include <cstdint>

#include "text/gbk_text.h"

namespace quorrel::reference {

// The reading of the hanzi in the first two bytes of text (the rest is ignored) as lowercase
// ASCII letters, or the empty text: too short, not a GB2312 hanzi, no reading, or no such
// reading. readingIndex 1 is the principal reading, 2 and 3 a polyphone's further readings;
// values below 1 act like 1.
GbkText lookupPinyin(const GbkText& text, std::int32_t readingIndex);

}  // namespace quorrel::reference
