#include "convert/conversion_mode.h"

#include "convert/chinese_script.h"
#include "convert/numerals.h"

namespace quorrel {

GbkText convertText(ConversionMode mode, const GbkText& text,
                    const PendingEventsHook& processPendingEvents) {
    switch (mode) {
        case ConversionMode::TraditionalToSimplified:
            return traditionalToSimplified(text);
        case ConversionMode::SimplifiedToTraditional:
            return simplifiedToTraditional(text);
        case ConversionMode::TextToPinyin:
            return textToPinyin(text, processPendingEvents);
        case ConversionMode::DigitsToOrdinaryNumerals:
            return digitsToOrdinaryNumerals(text);
        case ConversionMode::OrdinaryNumeralsToDigits:
            return ordinaryNumeralsToDigits(text);
        case ConversionMode::DigitsToFinancialNumerals:
            return digitsToFinancialNumerals(text);
        case ConversionMode::FinancialNumeralsToDigits:
            return financialNumeralsToDigits(text);
    }
    return text;
}

}  // namespace quorrel
