// Characters to toneless pinyin (mode 3).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "text/gbk_text.h"
#include "text/short_bytes.h"

namespace quorrel {

// Called by a long conversion so that its caller can keep a window alive; it may run any other
// handler, even another conversion, before it returns.
using PendingEventsHook = std::function<void()>;

// Pairs the text off into two-byte units from its first byte (an odd last byte is never looked
// at) and writes, for each unit, the principal reading of the GB2312 hanzi those two bytes encode
// followed by one space, or only the space where they encode none. Units are not aligned to
// characters: after an odd number of single bytes a unit may straddle two characters.
// processPendingEvents, when given, is called after every unit.
GbkText textToPinyin(const GbkText& text, const PendingEventsHook& processPendingEvents = {});

// The same for a text that comes in pieces, appending each piece's readings to out. Pairs never
// reach across pieces: every piece but the last must have an even length.
void appendPinyin(std::string_view pairs, std::string& out);

// What one unit adds to the result: its reading and a space, at most seven bytes. The table
// holds one for every unit, at unitPinyinIndex of its two bytes.
using UnitPinyin = ShortBytes<8>;
std::span<const UnitPinyin> unitPinyinTable();
std::size_t unitPinyinIndex(unsigned char first, unsigned char second);

}  // namespace quorrel
