#include "convert/number_reading.h"

#include <array>
#include <cstdint>
#include <optional>

#include "convert/numeral_characters.h"

namespace quorrel {
namespace {

using enum NumeralKind;

constexpr std::array<std::uint64_t, 17> kPowers = [] {
    std::array<std::uint64_t, 17> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// Longer than any number the numerals write (a 20-digit number takes at most 47), so that a
// run cut here is no number anyway, and short enough to live on the stack.
constexpr std::size_t kMaxNumerals = kMaxNumeralBytes / 3;

// A place-value number below 10^8 or 10^16, or part of one.
struct Part {
    std::uint64_t value = 0;
    bool single = false;    // one digit and nothing else
    bool bareTail = false;  // ends in a digit that counts one place below the unit before it
};

class Reader {
  public:
    explicit Reader(std::string_view text) {
        while (count_ < kMaxNumerals && 3 * count_ < text.size()) {
            const NumeralAt at = numeralAt(text.substr(3 * count_));
            if (at.length == 0) {
                break;
            }
            numerals_[count_++] = at.numeral;
        }
    }

    NumberReading read() {
        const bool negative = is(Minus);
        next_ += negative ? 1u : 0u;
        std::string number(negative ? "-" : "");
        if (beginsWithCents()) {
            number.append("0").append(cents());
        } else if (const std::optional<std::string> magnitude = this->magnitude()) {
            number.append(*magnitude);
        } else {
            return {0, "", 3 * count_};
        }
        if (isNumeralCore(peek().kind)) {
            return {0, "", 3 * count_};  // more digits or units: a guess, a typo, too large
        }
        return {3 * next_, std::move(number), 3 * count_};
    }

  private:
    Numeral peek(std::size_t ahead = 0) const {
        return next_ + ahead < count_ ? numerals_[next_ + ahead] : Numeral{};
    }
    bool is(NumeralKind kind, std::size_t ahead = 0) const { return peek(ahead).kind == kind; }
    bool isZero(std::size_t ahead) const { return is(Digit, ahead) && peek(ahead).value == 0; }
    bool isMyriad(std::uint8_t power, std::size_t ahead = 0) const {
        return is(Myriad, ahead) && peek(ahead).value == power;
    }
    // A digit that may be read on its own, digit by digit: not 两.
    bool isReadDigit(std::size_t ahead) const { return is(Digit, ahead) && !peek(ahead).two; }
    static char digitChar(std::uint8_t value) { return static_cast<char>('0' + value); }

    void take(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            financial_ = financial_ || numerals_[next_ + i].financial;
        }
        next_ += count;
    }

    // A number without its sign: the integer, then decimals or the rest of an amount.
    std::optional<std::string> magnitude() {
        std::optional<std::string> number = integer();
        if (!number) {
            return std::nullopt;
        }
        if (is(Point) && isReadDigit(1)) {
            ++next_;
            *number += '.';
            while (isReadDigit(0)) {
                *number += digitChar(numerals_[next_++].value);
            }
        } else if (const std::optional<std::string> tail = amountTail()) {
            *number += *tail;
        }
        return number;
    }

    // The integer part: 零, a reading digit by digit, or place-value numerals.
    std::optional<std::string> integer() {
        std::size_t digits = 0;
        while (isReadDigit(digits)) {
            ++digits;
        }
        if (digits >= 3 || (digits == 1 && isZero(0))) {
            if (is(Unit, digits) || is(Myriad, digits)) {
                return std::nullopt;
            }
            std::string number;
            for (std::size_t i = 0; i < digits; ++i) {
                number += digitChar(numerals_[next_ + i].value);
            }
            take(digits);
            return number;
        }
        if (digits == 2) {
            return std::nullopt;  // 三四: three or four
        }
        return placeValue();
    }

    // 1-9999: digits with 千百十, 零 in a gap, 十 without 一, and a last digit right after a unit
    // one place below it (三百五).
    std::optional<Part> group() {
        const std::size_t start = next_;
        std::uint64_t value = 0;
        std::uint8_t lastUnit = 4;
        bool started = false;
        std::size_t zeroAt = 0;
        bool zero = false;
        for (;;) {
            const Numeral numeral = peek();
            if (numeral.kind == Digit && numeral.value != 0) {
                const Numeral unit = peek(1);
                if (unit.kind == Unit && unit.value < lastUnit &&
                    !(numeral.two && unit.value == 1)) {
                    value += numeral.value * kPowers[unit.value];
                    lastUnit = unit.value;
                    take(2);
                    started = true;
                    zero = false;
                    continue;
                }
                if (!started) {
                    take(1);
                    return Part{numeral.value, true, false};
                }
                if (numeral.two || lastUnit == 0) {
                    break;
                }
                take(1);
                const bool bare = !zero && lastUnit > 1;
                value += numeral.value * kPowers[bare ? lastUnit - 1u : 0u];
                return Part{value, false, bare};
            }
            if (numeral.kind == Unit && numeral.value == 1 && lastUnit > 1 && !zero) {
                value += 10;
                lastUnit = 1;
                take(1);
                started = true;
                continue;
            }
            if (numeral.kind == Digit && numeral.value == 0 && started && !zero && lastUnit > 0) {
                zero = true;
                zeroAt = next_;
                take(1);
                continue;
            }
            break;
        }
        if (zero) {
            next_ = zeroAt;  // a 零 with nothing after it belongs to no group
        }
        if (!started) {
            next_ = start;
            return std::nullopt;
        }
        return Part{value, false, false};
    }

    // high <unit> [零] low, where low is a part below the unit; a single digit right after the
    // unit counts one place below it (一万二 12000).
    template <typename Lower>
    Part joined(Part high, std::uint8_t power, Lower lower) {
        take(1);
        const std::size_t afterUnit = next_;
        const bool zero = isZero(0);
        next_ += zero ? 1u : 0u;
        const std::optional<Part> low = lower();
        if (!low) {
            next_ = afterUnit;
            return Part{high.value * kPowers[power], false, false};
        }
        const bool bare = !zero && low->single;
        return Part{high.value * kPowers[power] + low->value * kPowers[bare ? power - 1u : 0u],
                    false, bare || low->bareTail};
    }

    // Below 10^8: [group 万 [零]] group.
    std::optional<Part> belowYi() {
        const std::optional<Part> high = group();
        if (!high || high->bareTail || !isMyriad(4)) {
            return high;
        }
        return joined(*high, 4, [this] { return group(); });
    }

    // Below 10^16: [below-yi 亿 [零]] below-yi.
    std::optional<Part> belowYiYi() {
        const std::optional<Part> high = belowYi();
        if (!high || high->bareTail || !isMyriad(8) || isMyriad(8, 1)) {
            return high;
        }
        return joined(*high, 8, [this] { return belowYi(); });
    }

    // Below 10^20: [group 亿亿 [零]] below-yi-yi.
    std::optional<std::string> placeValue() {
        const std::size_t start = next_;
        const std::optional<Part> high = belowYi();
        if (high && !high->bareTail && high->value < kPowers[4] && isMyriad(8) && isMyriad(8, 1)) {
            take(2);
            const std::size_t afterUnit = next_;
            next_ += isZero(0) ? 1u : 0u;
            const std::optional<Part> low = belowYiYi();
            if (!low) {
                next_ = afterUnit;
            }
            const std::string tail = std::to_string(low ? low->value : 0);
            return std::to_string(high->value) + std::string(16 - tail.size(), '0') + tail;
        }
        next_ = start;
        const std::optional<Part> number = belowYiYi();
        return number ? std::optional(std::to_string(number->value)) : std::nullopt;
    }

    // After the integer, the rest of a 大写 amount: 元 [零] [d 角] [零] [d 分] [整], as ".jf", or
    // "" for whole 元. Any number before 元整 is an amount too; an ordinary number before 元
    // without 整 is a number followed by the word 元.
    std::optional<std::string> amountTail() {
        if (is(Yuan) && is(Whole, 1)) {
            take(2);
            return "";
        }
        if (!financial_ || !is(Yuan)) {
            return std::nullopt;
        }
        take(1);
        return cents();
    }

    // An amount below one 元, 伍角 or 伍分: a financial digit right before 角 or 分.
    bool beginsWithCents() const {
        return isReadDigit(0) && peek().financial && peek().value != 0 &&
               (is(Jiao, 1) || is(Fen, 1));
    }

    // [零] [d 角] [零] [d 分] [整], as ".jf", or "" when neither is there.
    std::string cents() {
        std::uint8_t jiao = 0;
        std::uint8_t fen = 0;
        readCent(Jiao, jiao);
        readCent(Fen, fen);
        next_ += is(Whole) ? 1u : 0u;
        if (jiao == 0 && fen == 0) {
            return "";
        }
        return std::string{'.', digitChar(jiao), digitChar(fen)};
    }

    // [零] d <unit>: one of 角 and 分.
    void readCent(NumeralKind unit, std::uint8_t& count) {
        const std::size_t zero = isZero(0) ? 1u : 0u;
        if (isReadDigit(zero) && peek(zero).value != 0 && is(unit, zero + 1)) {
            count = peek(zero).value;
            take(zero + 2);
        }
    }

    std::array<Numeral, kMaxNumerals> numerals_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    bool financial_ = false;
};

}  // namespace

NumberReading readChineseNumber(std::string_view text) { return Reader(text).read(); }

std::size_t numeralRunLength(std::string_view text) {
    std::size_t length = 0;
    for (NumeralAt at = numeralAt(text); isNumeralCore(at.numeral.kind);
         at = numeralAt(text.substr(length))) {
        length += at.length;
    }
    return length;
}

}  // namespace quorrel
