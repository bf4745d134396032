/*
 * Builds the fixed table of quorrel-convert's modes and finds a mode by its name or its one-digit
 * number. Each Command pairs a number (0 for none), a name, a summary and an example with an
 * optional WindowConversion and a factory that makes the StreamingConverter from the
 * ConvertSettings. The templates create these factories at compile time, one for each
 * ConversionMode or OpenCC configuration. With --phrases, t2s and s2t switch to conversion by
 * words and pinyin switches to reader pinyin; converters outside the window are wrapped by
 * inEncoding for the chosen encoding.
 */
#include "cli/commands.h"

#include <array>

#include "cli/unicode_conversion.h"
#include "convert/arabic_numbers.h"
#include "convert/chinese_numbers.h"
#include "convert/conversion_mode.h"
#include "convert/delete_spaces.h"
#include "convert/phrase_conversion.h"
#include "convert/reader_pinyin.h"

namespace quorrel::cli {
namespace {

using enum ConversionMode;

// Fixes the mode as a template argument, so that each mode's conversion becomes a plain function
// pointer that WindowConversion can hold.
template <ConversionMode mode>
GbkText convertWith(const GbkText& text) {
    return convertText(mode, text);
}

template <ConversionMode mode>
void appendWith(std::string_view piece, std::string& out) {
    appendConverted(mode, piece, out);
}

// One constant WindowConversion for each mode, whose address Command stores; the third field is
// true only for TextToPinyin.
template <ConversionMode mode>
constexpr WindowConversion kMode{convertWith<mode>, appendWith<mode>, mode == TextToPinyin};

// delete-spaces has no ConversionMode, so its WindowConversion is built from deleteSpaces and
// appendWithoutSpaces directly.
constexpr WindowConversion kDeleteSpaces{deleteSpaces, appendWithoutSpaces, false};

// Taking the conversion as a reference template argument gives each one its own function, which
// matches the plain factory pointer in Command.
template <const WindowConversion& conversion>
std::unique_ptr<StreamingConverter> makeWindow(const ConvertSettings& settings) {
    return makeWindowConverter(conversion, settings.encoding);
}

// A conversion by words, named by OpenCC's configuration.
template <const char* configuration>
std::unique_ptr<StreamingConverter> makeByWords(const ConvertSettings& settings) {
    // The second argument to makePhraseConversion is true only for --encoding gbk.
    return inEncoding(makePhraseConversion(configuration, settings.encoding == Encoding::Gbk),
                      settings.encoding);
}

// Mode 3 as the window has it, or with --phrases reader pinyin, which works on UTF-8.
std::unique_ptr<StreamingConverter> makePinyin(const ConvertSettings& settings) {
    // Without --phrases, pinyin is the window's own conversion of the TextToPinyin mode.
    if (!settings.phrases) {
        return makeWindow<kMode<TextToPinyin>>(settings);
    }
    // Style and heteronyms reach a converter only here; parseCommandLine has already refused them
    // without --phrases.
    return inEncoding(std::make_unique<ReaderPinyinConverter>(
                          ReaderPinyinOptions{settings.pinyinStyle, settings.heteronyms}),
                      settings.encoding);
}

// The window's mode, or with --phrases the same direction by words.
template <ConversionMode mode, const char* configuration>
std::unique_ptr<StreamingConverter> makeWindowOrByWords(const ConvertSettings& settings) {
    return settings.phrases ? makeByWords<configuration>(settings)
                            : makeWindow<kMode<mode>>(settings);
}

// A mode reachable only by name: its number is 0, its name is the configuration string itself (for
// example "s2tw"), and it has no WindowConversion.
template <const char* configuration>
constexpr Command byWords(std::string_view summary, std::string_view exampleInput,
                          std::string_view exampleOutput) {
    return {0,
            configuration,
            summary,
            exampleInput,
            exampleOutput,
            nullptr,
            makeByWords<configuration>};
}

// Character arrays with static storage, so that their addresses can serve as template arguments.
// The same text is the OpenCC configuration and, in byWords, the mode's name.
constexpr char kT2s[] = "t2s";
constexpr char kS2t[] = "s2t";
constexpr char kS2tw[] = "s2tw";
constexpr char kTw2s[] = "tw2s";
constexpr char kS2twp[] = "s2twp";
constexpr char kTw2sp[] = "tw2sp";
constexpr char kS2hk[] = "s2hk";
constexpr char kHk2s[] = "hk2s";
constexpr char kT2tw[] = "t2tw";
constexpr char kTw2t[] = "tw2t";
constexpr char kT2hk[] = "t2hk";
constexpr char kHk2t[] = "hk2t";
constexpr char kT2jp[] = "t2jp";
constexpr char kJp2t[] = "jp2t";

// The number is the ConversionMode's value. Only modes given a configuration, t2s and s2t below,
// get the factory that honours --phrases; the others always use the window's conversion.
template <ConversionMode mode, const char* configuration = nullptr>
constexpr Command windowMode(std::string_view name, std::string_view summary,
                             std::string_view exampleInput, std::string_view exampleOutput) {
    if constexpr (configuration != nullptr) {
        return {static_cast<int>(mode),
                name,
                summary,
                exampleInput,
                exampleOutput,
                &kMode<mode>,
                makeWindowOrByWords<mode, configuration>};
    } else {
        return {static_cast<int>(mode), name, summary, exampleInput, exampleOutput, &kMode<mode>,
                makeWindow<kMode<mode>>};
    }
}

// --financial, which parseCommandLine allows only with number-to-chinese, switches the output to
// financial numerals.
std::unique_ptr<StreamingConverter> makeNumberToChinese(const ConvertSettings& settings) {
    return inEncoding(
        std::make_unique<ArabicNumbers>(settings.financial ? ArabicNumberTarget::FinancialNumerals
                                                           : ArabicNumberTarget::Numerals),
        settings.encoding);
}

std::unique_ptr<StreamingConverter> makeNumberToAmount(const ConvertSettings& settings) {
    return inEncoding(std::make_unique<ArabicNumbers>(ArabicNumberTarget::Amounts),
                      settings.encoding);
}

std::unique_ptr<StreamingConverter> makeChineseToNumber(const ConvertSettings& settings) {
    return inEncoding(std::make_unique<ChineseNumbers>(), settings.encoding);
}

// The rules of the conversions of numbers, for their entries in the manual.
constexpr std::string_view kNumberToChineseDetails[] = {
    "Every number in the text: 10 十, 101 一百零一, 110 一百一十, 10001 一万零一, -5 负五,",
    "3.14 三点一四, 1,234 and １２３ read; 2021年 二〇二一年 and 007 〇〇七 digit by digit.",
    "Up to twenty digits (10^16 is 一亿亿); digits that touch a letter (MP3) stay.",
};
constexpr std::string_view kNumberToAmountDetails[] = {
    "Every number as an amount by the payment rules: 100 壹佰元整, 1000.05 壹仟元零伍分,",
    "1680.32 壹仟陆佰捌拾元零叁角贰分, 0.5 伍角, -100 负壹佰元整; a 元 after it is its own.",
    "More than two decimals or twenty digits: refused, naming the line, and nothing of",
    "that FILE written.",
};
constexpr std::string_view kChineseToNumberDetails[] = {
    "Numerals of both forms and scripts (两千 2000, 一万二 12000, 二〇二一 2021, 负三点五",
    "-3.5) and 大写 amounts (壹仟贰佰叁拾肆元伍角陆分 1234.56, 壹佰元整 100). Words that",
    "hold numerals (统一, 一些, 星期一) and guesses (三四个, 十几) stay.",
};

// findCommand searches this array in order. Entries with number 0 can be chosen only by name.
constexpr std::array kCommands = {
    windowMode<TraditionalToSimplified, kT2s>("t2s", "traditional to simplified characters", "漢字",
                                              "汉字"),
    windowMode<SimplifiedToTraditional, kS2t>("s2t", "simplified to traditional characters", "汉字",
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
    Command{0, "number-to-chinese", "numbers to place-value numerals 一百零一 (壹佰零壹)",
            "第2天吃了15个", "第二天吃了十五个", nullptr, makeNumberToChinese,
            kNumberToChineseDetails},
    Command{0, "number-to-amount", "numbers to amounts in 大写: 元, 角, 分", "1234.56",
            "壹仟贰佰叁拾肆元伍角陆分", nullptr, makeNumberToAmount, kNumberToAmountDetails},
    Command{0, "chinese-to-number", "Chinese numbers and amounts to digits", "统一了一百二十三个",
            "统一了123个", nullptr, makeChineseToNumber, kChineseToNumberDetails},
    byWords<kS2tw>("simplified to traditional, Taiwan's forms", "里面的线", "裡面的線"),
    byWords<kTw2s>("Taiwan's traditional to simplified", "裡面的線", "里面的线"),
    byWords<kS2twp>("simplified to traditional, Taiwan's forms and words", "鼠标和软件",
                    "滑鼠和軟體"),
    byWords<kTw2sp>("Taiwan's traditional to simplified, mainland words", "滑鼠和軟體",
                    "鼠标和软件"),
    byWords<kS2hk>("simplified to traditional, Hong Kong's forms", "虚伪叹息", "虛偽嘆息"),
    byWords<kHk2s>("Hong Kong's traditional to simplified", "虛偽嘆息", "虚伪叹息"),
    byWords<kT2tw>("OpenCC's traditional to Taiwan's forms", "裏面", "裡面"),
    byWords<kTw2t>("Taiwan's forms to OpenCC's traditional", "裡面", "裏面"),
    byWords<kT2hk>("OpenCC's traditional to Hong Kong's forms", "虛僞", "虛偽"),
    byWords<kHk2t>("Hong Kong's forms to OpenCC's traditional", "虛偽", "虛僞"),
    byWords<kT2jp>("traditional kanji (kyujitai) to Japanese shinjitai", "舊字體", "旧字体"),
    byWords<kJp2t>("Japanese shinjitai to traditional kanji (kyujitai)", "旧字体", "舊字體"),
};

}  // namespace

std::span<const Command> commands() { return kCommands; }

// A number matches only as a single character equal to '0' plus the command's number, so only
// numbers 1 to 9 can ever be chosen this way and "0" matches nothing. Names must match exactly,
// case included; an unknown name or number gives nullptr.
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
