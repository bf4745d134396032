#include "convert/arabic_numbers.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorrel {
namespace {

// The bytes that may begin a number: digits, '-', and the lead bytes of the full-width forms and
// of U+2212. A scan skips every other byte.
constexpr std::array<bool, 256> kMayBeginNumber = [] {
    std::array<bool, 256> table{};
    for (char digit = '0'; digit <= '9'; ++digit) {
        table[static_cast<unsigned char>(digit)] = true;
    }
    table['-'] = true;
    table[0xE2] = true;
    table[0xEF] = true;
    return table;
}();

bool bytesAre(std::string_view text, std::size_t at, std::string_view bytes) {
    return text.substr(at, bytes.size()) == bytes;
}

// A character at a place in the text: its length there, 0 if it is not of the kind asked.
struct Character {
    std::size_t length = 0;
    char ascii = 0;  // the digit or separator it stands for
};

Character digitAt(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        return {1, text[at]};
    }
    // ０-９, U+FF10-FF19.
    if (at + 2 < text.size() && bytesAre(text, at, "\xEF\xBC")) {
        const auto last = static_cast<unsigned char>(text[at + 2]);
        if (last >= 0x90 && last <= 0x99) {
            return {3, static_cast<char>('0' + (last - 0x90))};
        }
    }
    return {};
}

Character separatorAt(std::string_view text, std::size_t at) {
    if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
        return {1, text[at]};
    }
    return bytesAre(text, at, "．") ? Character{3, '.'} : Character{};
}

std::size_t minusAt(std::string_view text, std::size_t at) {
    if (at < text.size() && text[at] == '-') {
        return 1;
    }
    return bytesAre(text, at, "−") || bytesAre(text, at, "－") ? 3 : 0;
}

bool isLetterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return false;
    }
    const char c = text[at];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') {
        return true;
    }
    // Ａ-Ｚ (U+FF21-FF3A) and ａ-ｚ (U+FF41-FF5A).
    if (at + 2 >= text.size()) {
        return false;
    }
    const auto last = static_cast<unsigned char>(text[at + 2]);
    return (bytesAre(text, at, "\xEF\xBC") && last >= 0xA1 && last <= 0xBA) ||
           (bytesAre(text, at, "\xEF\xBD") && last >= 0x81 && last <= 0x9A);
}

// Where the character that ends at end begins.
std::size_t characterBefore(std::string_view text, std::size_t end) {
    std::size_t begin = end - 1;
    while (begin > 0 && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) {
        --begin;
    }
    return begin;
}

// A number as its characters give it, before it is judged.
struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool negative = false;
    std::vector<std::pair<std::size_t, std::size_t>> groups;  // each group's bytes in the text
    std::vector<std::string> digits;                          // and its digits in ASCII
    std::string separators;                                   // ',' and '.' between the groups

    // One number, with groups of three after its thousands separators and at most one point,
    // at the end.
    bool isOneNumber() const {
        const auto commas = static_cast<std::size_t>(std::count(separators.begin(), separators.end(), ','));
        const auto points = separators.size() - commas;
        if (points > 1 || (points == 1 && separators.back() != '.')) {
            return false;
        }
        if (commas == 0) {
            return true;
        }
        if (digits[0].size() > 3 || digits[0][0] == '0') {
            return false;
        }
        for (std::size_t group = 1; group <= commas; ++group) {
            if (digits[group].size() != 3) {
                return false;
            }
        }
        return true;
    }
    std::string integer() const {
        std::string joined;
        const std::size_t integerGroups = digits.size() - (separators.ends_with('.') ? 1 : 0);
        for (std::size_t group = 0; group < integerGroups; ++group) {
            joined += digits[group];
        }
        return joined;
    }
    std::string decimals() const { return separators.ends_with('.') ? digits.back() : ""; }
};

enum class Scan { Number, Undecided, TooLong };

// Reads the digits and separators from at into token; Undecided where the text ends before
// what follows them is known, TooLong past kMaxNumberBytes.
Scan scanToken(std::string_view text, std::size_t at, bool last, Token& token) {
    const std::size_t begin = at;
    const std::size_t minus = minusAt(text, at);
    token.negative = minus != 0 && digitAt(text, at).length == 0;
    at += token.negative ? minus : 0;
    for (;;) {
        std::string digits;
        const std::size_t groupBegin = at;
        for (Character digit = digitAt(text, at); digit.length != 0; digit = digitAt(text, at)) {
            digits += digit.ascii;
            at += digit.length;
            if (at - begin > ArabicNumbers::kMaxNumberBytes) {
                token.end = at;
                return Scan::TooLong;
            }
        }
        token.groups.emplace_back(groupBegin, at);
        token.digits.push_back(std::move(digits));
        const Character separator = separatorAt(text, at);
        // Enough of what follows to see a letter, 年, or 元整: two characters.
        if (!last && text.size() - at < 8) {
            return Scan::Undecided;
        }
        if (separator.length == 0 || digitAt(text, at + separator.length).length == 0) {
            token.begin = begin;
            token.end = at;
            return Scan::Number;
        }
        token.separators += separator.ascii;
        at += separator.length;
    }
}

}  // namespace

void ArabicNumbers::convert(std::string_view piece, bool last, std::string& out) {
    const std::string_view text = tail_.join(piece);
    const NumeralStyle style = target_ == ArabicNumberTarget::FinancialNumerals
                                   ? NumeralStyle::Financial
                                   : NumeralStyle::Ordinary;
    // What comes before a place: a letter or digit that a number there would touch.
    const auto beforeAt = [&](std::size_t at) {
        if (at == 0) {
            return before_;
        }
        const std::size_t previous = characterBefore(text, at);
        if (isLetterAt(text, previous)) {
            return Before::Letter;
        }
        if (digitAt(text, previous).length != 0) {
            return Before::Digit;
        }
        if (separatorAt(text, previous).length != 0 &&
            (previous == 0 ? before_ != Before::Other
                           : isLetterAt(text, characterBefore(text, previous)) ||
                                 digitAt(text, characterBefore(text, previous)).length != 0)) {
            return Before::SeparatorAfterDigit;
        }
        return Before::Other;
    };
    const auto lineOf = [&](std::size_t at) {
        return lines_ + 1 +
               static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    const auto writeInteger = [&](std::string_view digits, std::string_view written) {
        if (digits.size() > kMaxIntegerDigits && digits[0] != '0') {
            out += written;
        } else {
            appendNumber(false, digits, "", style, out);
        }
    };
    // Writes the token and returns where the text after it begins.
    const auto writeToken = [&](const Token& token, bool attached) -> std::size_t {
        const std::string_view written = text.substr(token.begin, token.end - token.begin);
        if (attached || isLetterAt(text, token.end)) {
            out += written;
            return token.end;
        }
        if (!token.isOneNumber()) {
            if (target_ == ArabicNumberTarget::Amounts) {
                out += written;
                return token.end;
            }
            std::size_t from = token.begin;
            for (std::size_t group = 0; group < token.groups.size(); ++group) {
                const auto [begin, end] = token.groups[group];
                out.append(text, from, begin - from);
                writeInteger(token.digits[group], text.substr(begin, end - begin));
                from = end;
            }
            return token.end;
        }
        const std::string integer = token.integer();
        const std::string decimals = token.decimals();
        if (target_ != ArabicNumberTarget::Amounts) {
            if (!token.negative && token.separators.empty() && integer.size() == 4 &&
                integer[0] != '0' && bytesAre(text, token.end, "年")) {
                appendDigitByDigit(integer, style, out);  // a year: 二〇二一年
            } else if (integer.size() > kMaxIntegerDigits && integer[0] != '0') {
                out += written;
            } else {
                appendNumber(token.negative, integer, decimals, style, out);
            }
            return token.end;
        }
        const std::size_t significant = integer.size() - std::min(integer.find_first_not_of('0'), integer.size());
        const std::string place = "line " + std::to_string(lineOf(token.begin)) + ": " + std::string(written);
        if (decimals.size() > 2) {
            throw ConversionRefused(place + " has more than two decimals: an amount goes down to 分, the hundredth");
        }
        if (significant > kMaxIntegerDigits) {
            throw ConversionRefused(place + " is too large for an amount: it may have at most " +
                                    std::to_string(kMaxIntegerDigits) + " digits before the point");
        }
        appendAmount(token.negative, integer, decimals, out);
        std::size_t end = token.end;
        if (bytesAre(text, end, "元") || bytesAre(text, end, "圆")) {
            end += 3;
            end += bytesAre(text, end, "整") ? 3u : 0u;
        }
        return end;
    };
    std::size_t copied = 0;
    std::size_t held = text.size();
    for (std::size_t at = 0; at < text.size();) {
        if (!kMayBeginNumber[static_cast<unsigned char>(text[at])]) {
            ++at;
            continue;
        }
        const bool digit = digitAt(text, at).length != 0;
        const std::size_t minus = digit ? 0 : minusAt(text, at);
        if (!digit && minus == 0) {
            ++at;
            continue;
        }
        if (minus != 0 && !last && at + minus == text.size()) {
            held = at;  // a minus sign whose number may come with the next piece
            break;
        }
        const Before before = beforeAt(at);
        if (minus != 0 && (before != Before::Other || digitAt(text, at + minus).length == 0)) {
            at += minus;
            continue;
        }
        Token token;
        const Scan scan = scanToken(text, at, last, token);
        if (scan == Scan::Undecided) {
            held = at;
            break;
        }
        out.append(text, copied, at - copied);
        if (scan == Scan::TooLong) {
            // Past any number: the rest of the run follows a digit, and stays too.
            out.append(text, at, token.end - at);
            at = copied = token.end;
            continue;
        }
        at = copied = writeToken(token, before != Before::Other);
    }
    out.append(text, copied, held - copied);
    if (target_ == ArabicNumberTarget::Amounts) {
        lines_ += static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(held), '\n'));
    }
    before_ = beforeAt(held);
    tail_.hold(text.substr(held));
}

}  // namespace quorrel
