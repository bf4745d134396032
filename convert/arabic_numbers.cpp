#include "convert/arabic_numbers.h"

#include <algorithm>
#include <array>
#include <span>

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

// Whether the text has these bytes at at; a loop the compiler unrolls for the few bytes asked.
bool bytesAre(std::string_view text, std::size_t at, std::string_view bytes) {
    if (at > text.size() || text.size() - at < bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (text[at + i] != bytes[i]) {
            return false;
        }
    }
    return true;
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

// A number as its characters give it, before it is judged: its digits in ASCII, grouped as the
// separators between them cut them. Fixed storage, for a token is at most kMaxNumberBytes.
class Token {
  public:
    struct Group {
        std::size_t begin;  // its characters in the text
        std::size_t end;
        std::uint16_t digitsEnd;  // where its digits end in digits()
    };

    std::size_t begin = 0;
    std::size_t end = 0;
    bool negative = false;

    void clear() { digitCount_ = 0, separatorCount_ = 0, groupCount_ = 0; }
    void addDigit(char digit) { digits_[digitCount_++] = digit; }
    void endGroup(std::size_t groupBegin, std::size_t groupEnd) {
        groups_[groupCount_++] = {groupBegin, groupEnd, digitCount_};
    }
    void addSeparator(char separator) { separators_[separatorCount_++] = separator; }

    std::string_view digits() const { return {digits_.data(), digitCount_}; }
    std::string_view separators() const { return {separators_.data(), separatorCount_}; }
    std::span<const Group> groups() const { return {groups_.data(), groupCount_}; }
    std::string_view digitsOf(std::size_t group) const {
        const std::size_t from = group == 0 ? 0 : groups_[group - 1].digitsEnd;
        return digits().substr(from, groups_[group].digitsEnd - from);
    }

    // One number: groups of three after its thousands separators and at most one point, at the
    // end.
    bool isOneNumber() const {
        const std::string_view marks = separators();
        const std::size_t points =
            static_cast<std::size_t>(std::count(marks.begin(), marks.end(), '.'));
        const bool pointLast = !marks.empty() && marks.back() == '.';
        if (points > 1 || (points == 1 && !pointLast)) {
            return false;
        }
        const std::size_t commas = marks.size() - points;
        if (commas == 0) {
            return true;
        }
        if (digitsOf(0).size() > 3 || digitsOf(0)[0] == '0') {
            return false;
        }
        for (std::size_t group = 1; group <= commas; ++group) {
            if (digitsOf(group).size() != 3) {
                return false;
            }
        }
        return true;
    }
    bool hasPoint() const { return !separators().empty() && separators().back() == '.'; }
    std::string_view integer() const {
        return hasPoint() ? digits().substr(0, groups_[groupCount_ - 2].digitsEnd) : digits();
    }
    std::string_view decimals() const {
        return hasPoint() ? digitsOf(groupCount_ - 1) : std::string_view();
    }

  private:
    // Every digit and separator takes at least a byte of the token.
    static constexpr std::size_t kMax = ArabicNumbers::kMaxNumberBytes + 1;
    std::array<char, kMax> digits_;
    std::array<char, kMax> separators_;
    std::array<Group, kMax> groups_;
    std::uint16_t digitCount_ = 0;
    std::size_t separatorCount_ = 0;
    std::size_t groupCount_ = 0;
};

enum class Scan { Number, Undecided, TooLong };

// Reads the digits and separators from at into token; Undecided where the text ends before
// what follows them is known, TooLong past kMaxNumberBytes.
Scan scanToken(std::string_view text, std::size_t at, bool last, Token& token) {
    token.clear();
    token.begin = at;
    const std::size_t minus = digitAt(text, at).length == 0 ? minusAt(text, at) : 0;
    token.negative = minus != 0;
    at += minus;
    for (;;) {
        const std::size_t groupBegin = at;
        for (Character digit = digitAt(text, at); digit.length != 0; digit = digitAt(text, at)) {
            if (at + digit.length - token.begin > ArabicNumbers::kMaxNumberBytes) {
                token.end = at;
                return Scan::TooLong;
            }
            token.addDigit(digit.ascii);
            at += digit.length;
        }
        token.endGroup(groupBegin, at);
        // Enough of what follows to see a separator and a digit, a letter, 年, or 元整.
        if (!last && text.size() - at < 8) {
            return Scan::Undecided;
        }
        const Character separator = separatorAt(text, at);
        if (separator.length == 0 || digitAt(text, at + separator.length).length == 0) {
            token.end = at;
            return Scan::Number;
        }
        token.addSeparator(separator.ascii);
        at += separator.length;
    }
}

// One call's work over the text it holds.
class Pass {
  public:
    Pass(std::string_view text, bool last, ArabicNumberTarget target, std::uint64_t lines,
         ArabicNumbers::Before before, std::string& out)
        : text_(text),
          last_(last),
          target_(target),
          lines_(lines),
          before_(before),
          out_(out),
          style_(target == ArabicNumberTarget::FinancialNumerals ? NumeralStyle::Financial
                                                                 : NumeralStyle::Ordinary) {}

    // Converts what is decided and returns where the held tail begins.
    std::size_t run() {
        std::size_t at = 0;
        while (at < text_.size()) {
            if (!kMayBeginNumber[static_cast<unsigned char>(text_[at])]) {
                ++at;
                continue;
            }
            const std::size_t digit = digitAt(text_, at).length;
            const std::size_t minus = digit != 0 ? 0 : minusAt(text_, at);
            if (digit == 0 && minus == 0) {
                ++at;
                continue;
            }
            if (minus != 0 && !last_ && at + minus == text_.size()) {
                return finish(at);  // a minus sign whose number may come with the next piece
            }
            const bool attached = touchesDigitOrLetter(at);
            if (minus != 0 && (attached || digitAt(text_, at + minus).length == 0)) {
                at += minus;
                continue;
            }
            const Scan scan = scanToken(text_, at, last_, token_);
            if (scan == Scan::Undecided) {
                return finish(at);
            }
            out_.append(text_, copied_, at - copied_);
            // Past any number, the run stays as it is; what follows it touches its digits.
            at = copied_ = scan == Scan::TooLong ? copyToken() : writeToken(attached);
        }
        return finish(text_.size());
    }

    // What comes before the place at, for the next piece when the held tail begins there.
    ArabicNumbers::Before beforeAt(std::size_t at) const {
        if (at == 0) {
            return before_;
        }
        return {isDigitOrLetterAt(characterBefore(text_, at)), touchesDigitOrLetter(at)};
    }

  private:
    std::size_t finish(std::size_t held) {
        out_.append(text_, copied_, held - copied_);
        return held;
    }

    bool isDigitOrLetterAt(std::size_t at) const {
        return digitAt(text_, at).length != 0 || isLetterAt(text_, at);
    }
    // Whether a number at at would touch a letter or digit before it, directly or across a
    // separator (MP3, v1.2).
    bool touchesDigitOrLetter(std::size_t at) const {
        if (at == 0) {
            return before_.touches;
        }
        const std::size_t previous = characterBefore(text_, at);
        if (isDigitOrLetterAt(previous)) {
            return true;
        }
        if (separatorAt(text_, previous).length == 0) {
            return false;
        }
        return previous == 0 ? before_.digitOrLetter
                             : isDigitOrLetterAt(characterBefore(text_, previous));
    }

    std::size_t copyToken() {
        out_.append(text_, token_.begin, token_.end - token_.begin);
        return token_.end;
    }

    // Writes the token and returns where the text after it begins.
    std::size_t writeToken(bool attached) {
        if (attached || isLetterAt(text_, token_.end)) {
            return copyToken();  // MP3, v1.2, 5G: part of a name
        }
        if (!token_.isOneNumber()) {
            return target_ == ArabicNumberTarget::Amounts ? copyToken() : writeEachGroup();
        }
        if (target_ == ArabicNumberTarget::Amounts) {
            return writeAmount();
        }
        const std::string_view integer = token_.integer();
        if (!token_.negative && token_.separators().empty() && integer.size() == 4 &&
            integer[0] != '0' && bytesAre(text_, token_.end, "年")) {
            appendDigitByDigit(integer, style_, out_);  // a year: 二〇二一年
        } else if (integer.size() > kMaxIntegerDigits && integer[0] != '0') {
            return copyToken();
        } else {
            appendNumber(token_.negative, integer, token_.decimals(), style_, out_);
        }
        return token_.end;
    }

    // 1,23 or 192.168.1.1: each group of digits a number, the separators (and a minus) kept.
    std::size_t writeEachGroup() {
        std::size_t from = token_.begin;
        for (std::size_t group = 0; group < token_.groups().size(); ++group) {
            const Token::Group& digits = token_.groups()[group];
            out_.append(text_, from, digits.begin - from);
            const std::string_view integer = token_.digitsOf(group);
            if (integer.size() > kMaxIntegerDigits && integer[0] != '0') {
                out_.append(text_, digits.begin, digits.end - digits.begin);
            } else {
                appendNumber(false, integer, "", style_, out_);
            }
            from = digits.end;
        }
        return token_.end;
    }

    std::size_t writeAmount() {
        const std::string_view integer = token_.integer();
        const std::string_view decimals = token_.decimals();
        if (decimals.size() > 2) {
            refuse("has more than two decimals: an amount goes down to 分, the hundredth");
        }
        if (integer.size() - std::min(integer.find_first_not_of('0'), integer.size()) >
            kMaxIntegerDigits) {
            refuse("is too large for an amount: it may have at most " +
                   std::to_string(kMaxIntegerDigits) + " digits before the point");
        }
        appendAmount(token_.negative, integer, decimals, out_);
        std::size_t end = token_.end;
        if (bytesAre(text_, end, "元") || bytesAre(text_, end, "圆")) {
            end += 3;
            end += bytesAre(text_, end, "整") ? 3u : 0u;
        }
        return end;
    }

    [[noreturn]] void refuse(const std::string& why) const {
        const auto before = text_.substr(0, token_.begin);
        const auto line =
            lines_ + 1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n'));
        throw ConversionRefused("line " + std::to_string(line) + ": " +
                                std::string(text_.substr(token_.begin, token_.end - token_.begin)) +
                                " " + why);
    }

    std::string_view text_;
    bool last_;
    ArabicNumberTarget target_;
    std::uint64_t lines_;
    ArabicNumbers::Before before_;
    std::string& out_;
    NumeralStyle style_;
    Token token_;
    std::size_t copied_ = 0;
};

}  // namespace

void ArabicNumbers::convert(std::string_view piece, bool last, std::string& out) {
    const std::string_view text = tail_.join(piece);
    Pass pass(text, last, target_, lines_, before_, out);
    const std::size_t held = pass.run();
    if (target_ == ArabicNumberTarget::Amounts) {
        const std::string_view done = text.substr(0, held);
        lines_ += static_cast<std::uint64_t>(std::count(done.begin(), done.end(), '\n'));
    }
    before_ = pass.beforeAt(held);
    tail_.hold(text.substr(held));
}

}  // namespace quorrel
