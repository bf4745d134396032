#include "convert/number_writing.h"

#include <array>

namespace quorrel {
namespace {

struct Numerals {
    std::array<std::string_view, 10> digits;
    std::array<std::string_view, 4> units;  // by power of ten; [0] unused
};

constexpr Numerals kOrdinary{{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"},
                             {"", "十", "百", "千"}};
constexpr Numerals kFinancial{{"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"},
                              {"", "拾", "佰", "仟"}};

const Numerals& numeralsOf(NumeralStyle style) {
    return style == NumeralStyle::Ordinary ? kOrdinary : kFinancial;
}

int digitAt(std::string_view digits, std::size_t i) { return digits[i] - '0'; }

// The value of a group of four digits, counted from the end of digits: group 0 is the last four.
int groupOf(std::string_view digits, std::size_t group) {
    const std::size_t end = digits.size() - 4 * group;
    const std::size_t begin = end >= 4 ? end - 4 : 0;
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        value = value * 10 + digitAt(digits, i);
    }
    return value;
}

// One group, 1-9999: a run of zeros between its digits is one 零; zeros at its end say nothing.
// A leading 一十 loses its 一 in ordinary numerals when the group begins the number.
void appendGroup(int value, bool beginsNumber, NumeralStyle style, std::string& out) {
    const Numerals& numerals = numeralsOf(style);
    bool started = false;
    bool zeros = false;
    for (int power = 3, scale = 1000; power >= 0; --power, scale /= 10) {
        const int digit = value / scale % 10;
        if (digit == 0) {
            zeros = started;
            continue;
        }
        if (zeros) {
            out += numerals.digits[0];
            zeros = false;
        }
        const bool bareTen =
            style == NumeralStyle::Ordinary && beginsNumber && !started && power == 1 && digit == 1;
        if (!bareTen) {
            out += numerals.digits[static_cast<std::size_t>(digit)];
        }
        out += numerals.units[static_cast<std::size_t>(power)];
        started = true;
    }
}

void appendDigits(std::string_view digits, std::string_view zero, NumeralStyle style,
                  std::string& out) {
    for (const char digit : digits) {
        out +=
            digit == '0' ? zero : numeralsOf(style).digits[static_cast<std::size_t>(digit - '0')];
    }
}

}  // namespace

void appendPlaceValue(std::string_view digits, NumeralStyle style, std::string& out) {
    if (digits == "0") {
        out += "零";
        return;
    }
    // Groups of four from the end: 个, 万, 亿, 万 (of 亿), 亿亿. The coefficient of 亿 is a
    // number below 10^8 in its own right, so a group of 万亿 is followed by 亿 even when the group
    // of 亿 is empty (一万亿).
    const std::size_t groups = (digits.size() + 3) / 4;
    bool written = false;
    bool gap = false;  // an empty group since the last one written
    for (std::size_t group = groups; group-- > 0;) {
        const int value = groupOf(digits, group);
        if (value == 0) {
            gap = written;
            continue;
        }
        if (written && (gap || value < 1000)) {
            out += "零";
        }
        appendGroup(value, !written, style, out);
        written = true;
        gap = false;
        switch (group) {
            case 1:
                out += "万";
                break;
            case 2:
                out += "亿";
                break;
            case 3:
                out += groupOf(digits, 2) == 0 ? "万亿" : "万";
                break;
            case 4:
                out += "亿亿";
                break;
            default:
                break;
        }
    }
}

void appendDigitByDigit(std::string_view digits, NumeralStyle style, std::string& out) {
    appendDigits(digits, style == NumeralStyle::Ordinary ? "〇" : "零", style, out);
}

void appendNumber(bool negative, std::string_view integer, std::string_view decimals,
                  NumeralStyle style, std::string& out) {
    if (negative) {
        out += "负";
    }
    if (integer.size() > 1 && integer[0] == '0') {
        appendDigitByDigit(integer, style, out);
    } else {
        appendPlaceValue(integer, style, out);
    }
    if (!decimals.empty()) {
        out += "点";
        appendDigits(decimals, "零", style, out);
    }
}

void appendAmount(bool negative, std::string_view integer, std::string_view decimals,
                  std::string& out) {
    const std::size_t first = integer.find_first_not_of('0');
    integer = first == std::string_view::npos ? std::string_view() : integer.substr(first);
    const int jiao = decimals.size() > 0 ? decimals[0] - '0' : 0;
    const int fen = decimals.size() > 1 ? decimals[1] - '0' : 0;
    if (negative) {
        out += "负";
    }
    if (!integer.empty()) {
        appendPlaceValue(integer, NumeralStyle::Financial, out);
        out += "元";
        // A zero between 元 and the first of 角 and 分 that is written is said once: where 角 is
        // empty (元零伍分), or where 元 ends in a zero (捌拾元零叁角).
        if ((jiao == 0 && fen != 0) || (jiao != 0 && integer.back() == '0')) {
            out += "零";
        }
    } else if (jiao == 0 && fen == 0) {
        out += "零元";
    }
    if (jiao == 0 && fen == 0) {
        out += "整";
        return;
    }
    if (jiao != 0) {
        out += kFinancial.digits[static_cast<std::size_t>(jiao)];
        out += "角";
    }
    if (fen != 0) {
        out += kFinancial.digits[static_cast<std::size_t>(fen)];
        out += "分";
    }
}

}  // namespace quorrel
