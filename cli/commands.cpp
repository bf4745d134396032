#include "cli/commands.h"

#include <array>

#include "convert/conversion_mode.h"
#include "convert/delete_spaces.h"
#include "convert/reader_pinyin.h"
#include "text/encoding_stream.h"

namespace quorrel::cli {
namespace {

using enum ConversionMode;

template <ConversionMode mode>
GbkText convertWith(const GbkText& text) {
    return convertText(mode, text);
}

template <ConversionMode mode>
void appendWith(std::string_view piece, std::string& out) {
    appendConverted(mode, piece, out);
}

template <ConversionMode mode>
constexpr WindowConversion kMode{convertWith<mode>, appendWith<mode>, mode == TextToPinyin};

constexpr WindowConversion kDeleteSpaces{deleteSpaces, appendWithoutSpaces, false};

template <const WindowConversion& conversion>
std::unique_ptr<StreamingConverter> makeWindow(const ConvertSettings& settings) {
    return makeWindowConverter(conversion, settings.encoding);
}

// Mode 3 as the window has it, or with --phrases reader pinyin, which works on UTF-8.
std::unique_ptr<StreamingConverter> makePinyin(const ConvertSettings& settings) {
    if (!settings.phrases) {
        return makeWindow<kMode<TextToPinyin>>(settings);
    }
    auto reader = std::make_unique<ReaderPinyinConverter>(
        ReaderPinyinOptions{settings.pinyinStyle, settings.heteronyms});
    if (settings.encoding == Encoding::Utf8) {
        return reader;
    }
    std::vector<std::unique_ptr<StreamingConverter>> steps;
    steps.push_back(std::make_unique<GbkToUtf8>());
    steps.push_back(std::move(reader));
    steps.push_back(std::make_unique<Utf8ToGbk>());
    return std::make_unique<ConverterChain>(std::move(steps));
}

template <ConversionMode mode>
constexpr Command windowMode(std::string_view name, std::string_view summary,
                             std::string_view exampleInput, std::string_view exampleOutput) {
    return {static_cast<int>(mode), name, summary, exampleInput, exampleOutput, &kMode<mode>,
            makeWindow<kMode<mode>>};
}

constexpr std::array kCommands = {
    windowMode<TraditionalToSimplified>("t2s", "traditional to simplified characters", "漢字",
                                        "汉字"),
    windowMode<SimplifiedToTraditional>("s2t", "simplified to traditional characters", "汉字",
                                        "漢字"),
    Command{static_cast<int>(TextToPinyin), "pinyin",
            "characters to toneless pinyin, a space after each", "中国", "zhong guo ",
            &kMode<TextToPinyin>, makePinyin},
    windowMode<DigitsToOrdinaryNumerals>("digits-to-ordinary",
                                         "digits to ordinary numerals 零一二…", "2021", "二零二一"),
    windowMode<OrdinaryNumeralsToDigits>("ordinary-to-digits", "ordinary numerals to digits",
                                         "一百二十三", "1百2十3"),
    windowMode<DigitsToFinancialNumerals>(
        "digits-to-financial", "digits to financial numerals 零壹贰…", "2021", "贰零贰壹"),
    windowMode<FinancialNumeralsToDigits>("financial-to-digits", "financial numerals to digits",
                                          "壹佰贰拾叁", "1佰2拾3"),
    Command{0, "delete-spaces", "delete every space (U+0020)", "zhong guo ", "zhongguo",
            &kDeleteSpaces, makeWindow<kDeleteSpaces>},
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
