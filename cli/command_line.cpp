/*
 * Turns quorrel-convert's arguments into one Request in a single pass, driven by the kOptions
 * table. Each option's apply function writes into a ConvertRequest, while --help, --version, /? on
 * Windows and the first bad option return at once. Positional arguments are gathered as they come;
 * the first names the mode through findCommand, and only then are the options given checked
 * against that mode with goesWith, because options may come before the mode. The remaining
 * positionals go through expandFileArguments, and problemOf rejects combinations that no single
 * option could see.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>

#include "cli/file_arguments.h"

namespace quorrel::cli {
namespace {

using Lines = std::span<const std::string_view>;
using Applied = std::optional<std::string>;

// The values --encoding lists in its help and messages; applyEncoding also accepts the spellings
// utf8, UTF-8, GBK and cp936, which are not listed.
constexpr std::string_view kEncodings[] = {"utf-8", "gbk"};

// Returns nullopt when the value is taken, or a message naming the value; on failure the request
// is left as it was.
Applied applyEncoding(ConvertRequest& request, std::string_view value) {
    if (value == "utf-8" || value == "utf8" || value == "UTF-8") {
        request.settings.encoding = Encoding::Utf8;
    } else if (value == "gbk" || value == "GBK" || value == "cp936") {
        request.settings.encoding = Encoding::Gbk;
    } else {
        return "unknown encoding '" + std::string(value) + "': use utf-8 or gbk";
    }
    return std::nullopt;
}

// Options with no valueName are passed an empty value, which these flag setters ignore.
Applied applyInPlace(ConvertRequest& request, std::string_view) {
    request.inPlace = true;
    return std::nullopt;
}

Applied applyOutput(ConvertRequest& request, std::string_view value) {
    // An empty value gets here from "--output=" or from an empty next argument after -o or
    // --output.
    if (value.empty()) {
        return "-o needs a file name";
    }
    request.output = std::string(value);
    return std::nullopt;
}

Applied applyPhrases(ConvertRequest& request, std::string_view) {
    request.settings.phrases = true;
    return std::nullopt;
}

Applied applyFinancial(ConvertRequest& request, std::string_view) {
    request.settings.financial = true;
    return std::nullopt;
}

Applied applyQuiet(ConvertRequest& request, std::string_view) {
    request.quiet = true;
    return std::nullopt;
}

// The name's position in kPinyinStyleNames is cast to the PinyinStyle value, so that list must
// follow the enum's order. pinyinStyleGiven is set even when the default style is named, so
// problemOf can refuse "--style tone" without --phrases.
Applied applyPinyinStyle(ConvertRequest& request, std::string_view value) {
    for (std::size_t style = 0; style < kPinyinStyleNames.size(); ++style) {
        if (value == kPinyinStyleNames[style]) {
            request.settings.pinyinStyle = static_cast<PinyinStyle>(style);
            request.settings.pinyinStyleGiven = true;
            return std::nullopt;
        }
    }
    return "unknown style '" + std::string(value) +
           "': use tone, tone-number, plain, initials, first-letter or bopomofo";
}

Applied applyHeteronyms(ConvertRequest& request, std::string_view) {
    request.settings.heteronyms = true;
    return std::nullopt;
}

// Help lines stay within the 55 characters the Option struct allows for each line.
constexpr std::string_view kEncodingHelp[] = {
    "utf-8 (the default): read and write UTF-8;",
    "characters that code page 936 lacks, such as emoji,",
    "pass through unchanged but for pinyin. gbk: read and",
    "write code page 936 (GBK) bytes as they are"};
constexpr std::string_view kInPlaceHelp[] = {"replace each FILE by its result"};
constexpr std::string_view kOutputHelp[] = {"write the result to FILE instead of standard output"};
constexpr std::string_view kQuietHelp[] = {"show no progress line"};
constexpr std::string_view kPhrasesHelp[] = {
    "by words: t2s and s2t in OpenCC's standard forms",
    "(头发 -> 頭髮, 乾隆 stays 乾隆); pinyin read with",
    "tones, every hanzi (traditional and rare ones too),",
    "one syllable per hanzi, other characters kept"};
// The modes --phrases goes with; goesWith checks this only after the mode is known.
constexpr std::string_view kPhrasesModes[] = {"t2s", "s2t", "pinyin"};
constexpr std::string_view kFinancialHelp[] = {"number-to-chinese: write financial numerals",
                                               "壹贰叁…拾佰仟 (壹佰贰拾叁)"};
constexpr std::string_view kFinancialModes[] = {"number-to-chinese"};
constexpr std::string_view kStyleHelp[] = {
    "with pinyin --phrases: tone (the default, zhōng lǜ),",
    "tone-number (zhong1 lv4), plain (zhong lv), initials",
    "(zh l), first-letter (z l) or bopomofo (ㄓㄨㄥ ㄌㄩˋ)"};
constexpr std::string_view kHeteronymsHelp[] = {
    "with pinyin --phrases: every reading of a hanzi that",
    "no word or rule decides, most common first, joined",
    "with '/' (行 alone: xíng/háng/héng/xìng/hàng)"};
constexpr std::string_view kPinyinModes[] = {"pinyin"};
#ifdef _WIN32
// A constant rather than a second copy of the loop, so the "/?" test in parseCommandLine is
// written once and folds away off Windows.
constexpr bool kWindows = true;
constexpr std::string_view kHelpHelp[] = {"show this help; so does /?"};
#else
constexpr bool kWindows = false;
constexpr std::string_view kHelpHelp[] = {"show this help"};
#endif
constexpr std::string_view kVersionHelp[] = {"show the version"};

// findOption walks this array in order and takes the first match. --help and --version have no
// apply function; parseCommandLine returns before it would call one for them.
constexpr std::array kOptions = {
    Option{"--encoding", "", "ENCODING", kEncodings, kEncodingHelp, {}, applyEncoding},
    Option{"--in-place", "", "", {}, kInPlaceHelp, {}, applyInPlace},
    Option{"--output", "-o", "FILE", {}, kOutputHelp, {}, applyOutput},
    Option{"--quiet", "-q", "", {}, kQuietHelp, {}, applyQuiet},
    Option{"--phrases", "", "", {}, kPhrasesHelp, kPhrasesModes, applyPhrases},
    Option{"--financial", "", "", {}, kFinancialHelp, kFinancialModes, applyFinancial},
    Option{"--style", "", "STYLE", kPinyinStyleNames, kStyleHelp, kPinyinModes, applyPinyinStyle},
    Option{"--heteronyms", "", "", {}, kHeteronymsHelp, kPinyinModes, applyHeteronyms},
    Option{"--help", "-h", "", {}, kHelpHelp, {}, nullptr},
    Option{"--version", "", "", {}, kVersionHelp, {}, nullptr},
};

// The option that argument names, and whether its value is joined to it with '='.
struct Named {
    const Option* option = nullptr;
    bool joinedValue = false;
};

// An exact long or short name matches with no joined value. "--name=value" matches only for
// options that take a value, and the '=' must come right after the name. For example,
// "--encoding=gbk" matches --encoding as joined, and "--encodingx" matches nothing. "--quiet=x"
// and "-o=x" match nothing either, because flags and short names have no joined form. An empty
// Named means the option is unknown.
Named findOption(std::string_view argument) {
    for (const Option& option : kOptions) {
        if (argument == option.name ||
            (!option.shortName.empty() && argument == option.shortName)) {
            return {&option, false};
        }
        if (!option.valueName.empty() && argument.starts_with(option.name) &&
            argument.size() > option.name.size() && argument[option.name.size()] == '=') {
            return {&option, true};
        }
    }
    return {};
}

// The values an option takes, as the messages name them: "utf-8 or gbk", or "FILE".
std::string valueList(const Option& option) {
    // With a fixed list the result reads like "utf-8 or gbk", or for the six styles "tone,
    // tone-number, plain, initials, first-letter or bopomofo". Without a list it is the valueName,
    // such as "FILE".
    if (option.values.empty()) {
        return std::string(option.valueName);
    }
    std::string list;
    for (std::size_t i = 0; i < option.values.size(); ++i) {
        // Puts nothing before the first value, " or " before the last and ", " before the others,
        // so a single value stands alone.
        list += i == 0 ? "" : i + 1 == option.values.size() ? " or " : ", ";
        list += option.values[i];
    }
    return list;
}

// Matches by the command's name, so a mode chosen by its number is checked the same way as one
// chosen by name.
bool goesWith(const Option& option, const Command& command) {
    return option.modes.empty() ||
           std::find(option.modes.begin(), option.modes.end(), command.name) != option.modes.end();
}

// What is wrong with the request as a whole, once every argument has been read.
std::optional<std::string> problemOf(const ConvertRequest& request) {
    // The checks run in this order, so only the first problem is reported. For example,
    // "--in-place -o x" with no FILE reports the clash with -o, not the missing FILE.
    if (request.inPlace && request.output) {
        return "--in-place and -o do not go together";
    }
    if (request.inPlace && request.files.empty()) {
        return "--in-place needs at least one FILE";
    }
    if (request.inPlace &&
        std::find(request.files.begin(), request.files.end(), "-") != request.files.end()) {
        return "standard input cannot be converted in place";
    }
    // goesWith already limits --style and --heteronyms to the pinyin mode; this adds the need for
    // --phrases.
    if (!request.settings.phrases &&
        (request.settings.pinyinStyleGiven || request.settings.heteronyms)) {
        return "--style and --heteronyms go with pinyin --phrases";
    }
    if (request.output && request.files.size() > 1) {
        return "-o writes one result: give at most one FILE";
    }
    return std::nullopt;
}

}  // namespace

std::span<const Option> options() { return kOptions; }

Request parseCommandLine(std::span<const std::string> arguments) {
    std::vector<std::string> positional;
    std::vector<const Option*> given;
    ConvertRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "/?" is how Windows programs are asked for help; on POSIX it may name a file.
        if (kWindows && !optionsEnded && argument == "/?") {
            return HelpRequest{};
        }
        // A lone "-" stands for standard input and is positional. After "--", every argument is
        // positional, including another "--".
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const auto [option, joinedValue] = findOption(argument);
        if (option == nullptr) {
            return UsageError{"unknown option '" + argument + "'"};
        }
        // Returns at once, so arguments after --help are never read; "--help --bogus" still gives
        // help.
        if (option->name == "--help") {
            return HelpRequest{};
        }
        if (option->name == "--version") {
            return VersionRequest{};
        }
        std::string value;
        if (joinedValue) {
            value = argument.substr(option->name.size() + 1);
        } else if (!option->valueName.empty()) {
            // The next argument is taken as the value even when it starts with '-', so "-o -"
            // writes to a file named "-". Incrementing i keeps that argument from also being read
            // as a positional.
            if (i + 1 == arguments.size()) {
                return UsageError{argument + " needs a value: " + valueList(*option)};
            }
            value = arguments[++i];
        }
        // A repeated option is applied again, so the last value wins. It is also recorded twice in
        // given, which only repeats the mode check.
        if (const Applied problem = option->apply(request, value)) {
            return UsageError{*problem};
        }
        given.push_back(option);
    }
    if (positional.empty()) {
        return UsageError{"no MODE given"};
    }
    // The mode is the first positional wherever it stands, so "--quiet t2s a.txt" works.
    request.command = findCommand(positional[0]);
    if (request.command == nullptr) {
        return UsageError{"unknown MODE '" + positional[0] + "'"};
    }
    for (const Option* option : given) {
        if (!goesWith(*option, *request.command)) {
            return UsageError{std::string(option->name) + " does not go with MODE " +
                              std::string(request.command->name)};
        }
    }
    request.files = expandFileArguments({positional.begin() + 1, positional.end()});
    if (const std::optional<std::string> problem = problemOf(request)) {
        return UsageError{*problem};
    }
    return request;
}

}  // namespace quorrel::cli
