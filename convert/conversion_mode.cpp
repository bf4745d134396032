/*
 * Dispatches a ConversionMode to its converter, once for a whole GbkText and once for an appended
 * piece of streamed text.
 */
#include "convert/conversion_mode.h"

#include "convert/chinese_script.h"
#include "convert/numerals.h"
#include "convert/text_to_pinyin.h"

namespace quorrel {

GbkText convertText(ConversionMode mode, const GbkText& text,
                    const PendingEventsHook& processPendingEvents) {
    switch (mode) {
        case ConversionMode::TraditionalToSimplified:
            // No mapping is passed, so the default mapChineseScript is used; only direct callers
            // of traditionalToSimplified can pick another.
            return traditionalToSimplified(text);
        case ConversionMode::SimplifiedToTraditional:
            return simplifiedToTraditional(text);
        case ConversionMode::TextToPinyin:
            // The only branch that receives processPendingEvents; an empty hook is what the
            // header's default gives.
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
    // Reached only for a value cast to ConversionMode outside the seven enumerators; the text
    // comes back unchanged.
    return text;
}

void appendConverted(ConversionMode mode, std::string_view piece, std::string& out) {
    // A mode outside the seven enumerators falls through the switch and appends nothing to out.
    switch (mode) {
        case ConversionMode::TraditionalToSimplified:
            return appendTraditionalToSimplified(piece, out);
        case ConversionMode::SimplifiedToTraditional:
            return appendSimplifiedToTraditional(piece, out);
        case ConversionMode::TextToPinyin:
            return appendPinyin(piece, out);
        case ConversionMode::DigitsToOrdinaryNumerals:
            return appendDigitsToOrdinaryNumerals(piece, out);
        case ConversionMode::OrdinaryNumeralsToDigits:
            return appendOrdinaryNumeralsToDigits(piece, out);
        case ConversionMode::DigitsToFinancialNumerals:
            return appendDigitsToFinancialNumerals(piece, out);
        case ConversionMode::FinancialNumeralsToDigits:
            return appendFinancialNumeralsToDigits(piece, out);
    }
}

}  // namespace quorrel
