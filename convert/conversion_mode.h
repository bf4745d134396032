// The seven conversion modes, numbered as the window's radio buttons show them.
#pragma once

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

}  // namespace quorrel
