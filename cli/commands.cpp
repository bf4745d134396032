#include "cli/commands.h"

#include <array>

#include "convert/conversion_mode.h"
#include "convert/delete_spaces.h"

namespace quorrel::cli {
namespace {

template <ConversionMode mode>
GbkText convertWith(const GbkText& text) {
    return convertText(mode, text);
}

template <ConversionMode mode>
void appendWith(std::string_view piece, std::string& out) {
    appendConverted(mode, piece, out);
}

using enum ConversionMode;

constexpr std::array kCommands = {
    Command{1, "t2s", "traditional to simplified characters", "漢字", "汉字",
            convertWith<TraditionalToSimplified>, appendWith<TraditionalToSimplified>, false},
    Command{2, "s2t", "simplified to traditional characters", "汉字", "漢字",
            convertWith<SimplifiedToTraditional>, appendWith<SimplifiedToTraditional>, false},
    Command{3, "pinyin", "characters to toneless pinyin, a space after each", "中国", "zhong guo ",
            convertWith<TextToPinyin>, appendWith<TextToPinyin>, true},
    Command{4, "digits-to-ordinary", "digits to ordinary numerals 零一二…", "2021", "二零二一",
            convertWith<DigitsToOrdinaryNumerals>, appendWith<DigitsToOrdinaryNumerals>, false},
    Command{5, "ordinary-to-digits", "ordinary numerals to digits", "一百二十三", "1百2十3",
            convertWith<OrdinaryNumeralsToDigits>, appendWith<OrdinaryNumeralsToDigits>, false},
    Command{6, "digits-to-financial", "digits to financial numerals 零壹贰…", "2021", "贰零贰壹",
            convertWith<DigitsToFinancialNumerals>, appendWith<DigitsToFinancialNumerals>, false},
    Command{7, "financial-to-digits", "financial numerals to digits", "壹佰贰拾叁", "1佰2拾3",
            convertWith<FinancialNumeralsToDigits>, appendWith<FinancialNumeralsToDigits>, false},
    Command{0, "delete-spaces", "delete every space (U+0020)", "zhong guo ", "zhongguo",
            deleteSpaces, appendWithoutSpaces, false},
};

}  // namespace

std::span<const Command> commands() { return kCommands; }

const Command* findCommand(std::string_view numberOrName) {
    for (const Command& command : kCommands) {
        const bool numberMatches = command.number != 0 && numberOrName.size() == 1 &&
                                   numberOrName[0] == '0' + command.number;
        if (numberMatches || numberOrName == command.name) {
            return &command;
        }
    }
    return nullptr;
}

}  // namespace quorrel::cli
