// The seven conversion modes, numbered as the window's radio buttons show them.
#pragma once

#include <string>
#include <string_view>

#include "convert/text_to_pinyin.h"
#include "text/gbk_text.h"

namespace quorrel {

enum class ConversionMode {
    TraditionalToSimplified = 1,
    SimplifiedToTraditional = 2,
    TextToPinyin = 3,
    DigitsToOrdinaryNumerals = 4,
    OrdinaryNumeralsToDigits = 5,
    DigitsToFinancialNumerals = 6,
    FinancialNumeralsToDigits = 7,
};

inline constexpr int kModeCount = 7;

// Runs the mode's converter. processPendingEvents goes to the pinyin conversion, the one that
// keeps a window alive while it runs; the other converters never call it.
GbkText convertText(ConversionMode mode, const GbkText& text,
                    const PendingEventsHook& processPendingEvents = {});

// Runs the mode's converter on one piece of a text that comes in pieces, appending the result
// to out. Pieces of the whole text in order give its whole result when every piece but the last
// ends after a whole unit (pinyin: at an even length), counted from the start of the text. The
// script modes use the project's own mapping.
void appendConverted(ConversionMode mode, std::string_view piece, std::string& out);

}  // namespace quorrel
