// Numbers as people write them: the rules of place values and amounts as case tables, each case
// written once and held both ways where it is a pair, and the round trip of every kind of number.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "convert/arabic_numbers.h"
#include "convert/chinese_numbers.h"
#include "convert/number_reading.h"
#include "convert/number_writing.h"

namespace quorrel {
namespace {

struct Pair {
    std::string_view arabic;
    std::string_view chinese;
};

std::string converted(StreamingConverter&& converter, std::string_view text) {
    return convertWhole(converter, text);
}
std::string toNumerals(std::string_view text) {
    return converted(ArabicNumbers(ArabicNumberTarget::Numerals), text);
}
std::string toFinancial(std::string_view text) {
    return converted(ArabicNumbers(ArabicNumberTarget::FinancialNumerals), text);
}
std::string toAmounts(std::string_view text) {
    return converted(ArabicNumbers(ArabicNumberTarget::Amounts), text);
}
std::string toArabic(std::string_view text) { return converted(ChineseNumbers(), text); }

// Written so, and read back so.
constexpr Pair kPlaceValues[] = {
    // 零 placement: one 零 for a run of zeros inside, none at the end of a group or the number.
    {"0", "零"}, {"101", "一百零一"}, {"1001", "一千零一"}, {"1010", "一千零一十"},
    {"10001", "一万零一"}, {"100010", "十万零一十"}, {"100700", "十万零七百"},
    {"107000", "十万七千"}, {"12001000", "一千二百万一千"}, {"120000005", "一亿二千万零五"},
    {"1200000005", "十二亿零五"}, {"100010000", "一亿零一万"},
    // 十 and 一十: the 一 is dropped only where 十 begins the number.
    {"10", "十"}, {"15", "十五"}, {"110", "一百一十"}, {"100000", "十万"},
    {"1000000000", "十亿"}, {"10000000000", "一百亿"},
    // 二, never 两, when writing.
    {"2", "二"}, {"20", "二十"}, {"200", "二百"}, {"2222", "二千二百二十二"}, {"22000", "二万二千"},
    // 万 and 亿 groups, and 亿亿 past 10^16.
    {"1234567890", "十二亿三千四百五十六万七千八百九十"}, {"100000000", "一亿"},
    {"1000000000000", "一万亿"}, {"1000100000000", "一万零一亿"},
    {"1000000000005", "一万亿零五"}, {"9007199254740993", "九千零七万一千九百九十二亿五千四百七十四万零九百九十三"},
    {"10000000000000000", "一亿亿"}, {"10000000100000000", "一亿亿零一亿"},
    {"99999999999999999999",
     "九千九百九十九亿亿九千九百九十九万九千九百九十九亿九千九百九十九万九千九百九十九"},
    // Signs, decimals, and integers that begin with a zero, read digit by digit.
    {"-5", "负五"}, {"3.14", "三点一四"}, {"0.5", "零点五"}, {"3.05", "三点零五"},
    {"3.10", "三点一零"}, {"-0.25", "负零点二五"}, {"007", "〇〇七"},
};

constexpr Pair kFinancial[] = {
    {"123", "壹佰贰拾叁"}, {"10", "壹拾"}, {"100010", "壹拾万零壹拾"}, {"2021.05", "贰仟零贰拾壹点零伍"},
};

// The payment rules' amounts: 整 after 元, none after 角 or 分; 零 for a zero between 元 and the
// first of 角 and 分 that is written; 壹拾 always.
constexpr Pair kAmounts[] = {
    {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"}, {"100", "壹佰元整"}, {"1000.05", "壹仟元零伍分"},
    {"0", "零元整"}, {"1010", "壹仟零壹拾元整"}, {"10", "壹拾元整"},
    {"1409.50", "壹仟肆佰零玖元伍角"}, {"6007.14", "陆仟零柒元壹角肆分"},
    {"1680.32", "壹仟陆佰捌拾元零叁角贰分"}, {"107000.53", "壹拾万柒仟元零伍角叁分"},
    {"16409.02", "壹万陆仟肆佰零玖元零贰分"}, {"325.04", "叁佰贰拾伍元零肆分"},
    {"0.50", "伍角"}, {"0.05", "伍分"}, {"0.55", "伍角伍分"}, {"-100", "负壹佰元整"},
    {"100000000", "壹亿元整"}, {"100010", "壹拾万零壹拾元整"},
};

// Forms that are read but never written.
constexpr Pair kReadOnly[] = {
    {"2000", "两千"}, {"2000", "兩千"}, {"200", "两百"}, {"20000", "两万"}, {"200000000", "两亿"},
    {"2", "两"}, {"350000000", "三亿五千万"}, {"-3.5", "负三点五"}, {"10", "一十"},
    {"110", "一百十"}, {"12000", "一万二"}, {"350", "三百五"}, {"2500", "两千五"},
    {"120000000", "一亿二"}, {"1010", "一千一十"}, {"2021", "二零二一"}, {"2021", "二〇二一"},
    {"1984年", "一九八四年"}, {"100000", "十萬"}, {"-5", "負五"}, {"3.14", "三點一四"},
    {"123", "壹佰贰拾叁元整"}, {"100", "一百元整"}, {"1", "壹圆整"}, {"0.56", "伍角陆分"},
    {"1680.32", "壹仟陆佰捌拾元叁角贰分"}, {"107000.53", "壹拾万零柒仟元伍角叁分"},
    {"100元", "一百元"}, {"20元", "二十元"},
};

// Running text: numbers convert, everything else stays.
constexpr Pair kTextToChinese[] = {
    {"第2天吃了15个", "第二天吃了十五个"}, {"1,234人", "一千二百三十四人"},
    {"１２３", "一百二十三"}, {"１．５", "一点五"}, {"2021年5月3日", "二〇二一年五月三日"},
    {"温度-5度，−5，－5", "温度负五度，负五，负五"}, {"3-5个", "三-五个"},
    {"MP3 5G v1.2 x86", "MP3 5G v1.2 x86"}, {"192.168.1.1", "一百九十二.一百六十八.一.一"},
    {"1,23", "一,二十三"}, {"3.14.", "三点一四."}, {"1,000元", "一千元"},
    {"123456789012345678901", "123456789012345678901"}, {"-", "-"}, {"3年", "三年"},
};

constexpr Pair kTextToArabic[] = {
    {"他统一了一百二十三个", "他统一了123个"}, {"三十分钟", "30分钟"}, {"二十一世纪", "21世纪"},
    {"第一百二十名", "第120名"}, {"三点一四", "3.14"}, {"共计壹仟贰佰叁拾肆元伍角陆分。", "共计1234.56。"},
    // Words that merely hold numeral characters, guesses and cut-short numbers stay.
    {"统一", "统一"}, {"統一", "統一"}, {"一些", "一些"}, {"万一", "万一"}, {"一起", "一起"},
    {"三心二意", "三心二意"}, {"星期一", "星期一"}, {"十分好", "十分好"}, {"一个", "一个"},
    {"第一", "第一"}, {"千万别去", "千万别去"}, {"一五一十", "一五一十"}, {"十分钟", "十分钟"},
    {"三四个", "三四个"}, {"十五六岁", "十五六岁"}, {"十几个", "十几个"}, {"一百零", "一百零"},
    {"五六十", "五六十"}, {"一万亿亿", "一万亿亿"}, {"负责", "负责"},
};

TEST(Numbers, WritesAndReadsPlaceValues) {
    for (const auto& [arabic, chinese] : kPlaceValues) {
        EXPECT_EQ(toNumerals(arabic), chinese) << arabic;
        EXPECT_EQ(toArabic(chinese), arabic) << chinese;
    }
    for (const auto& [arabic, chinese] : kFinancial) {
        EXPECT_EQ(toFinancial(arabic), chinese) << arabic;
        EXPECT_EQ(toArabic(chinese), arabic) << chinese;
    }
}

// How chinese-to-number gives an amount back: two decimals where 角 or 分 is written, none for 整.
std::string amountReadBack(std::string_view arabic) {
    const std::size_t point = arabic.find('.');
    const std::string_view integer = arabic.substr(0, point);
    std::string cents = point == std::string_view::npos ? "" : std::string(arabic.substr(point + 1));
    cents.resize(2, '0');
    return std::string(integer) + (cents == "00" ? "" : "." + cents);
}

TEST(Numbers, WritesAndReadsAmountsByThePaymentRules) {
    for (const auto& [arabic, chinese] : kAmounts) {
        EXPECT_EQ(toAmounts(arabic), chinese) << arabic;
        EXPECT_EQ(toArabic(chinese), amountReadBack(arabic)) << chinese;
    }
    EXPECT_EQ(toAmounts("100元 1,000.00元整 0.5 ¥12"), "壹佰元整 壹仟元整 伍角 ¥壹拾贰元整");
}

TEST(Numbers, ReadsTheFormsThatAreNeverWritten) {
    for (const auto& [arabic, chinese] : kReadOnly) {
        EXPECT_EQ(toArabic(chinese), arabic) << chinese;
    }
}

TEST(Numbers, ConvertsTheNumbersOfRunningTextAndNothingElse) {
    for (const auto& [text, result] : kTextToChinese) {
        EXPECT_EQ(toNumerals(text), result) << text;
    }
    for (const auto& [text, result] : kTextToArabic) {
        EXPECT_EQ(toArabic(text), result) << text;
    }
}

std::string refusal(std::string_view text) {
    try {
        return "converted " + toAmounts(text);
    } catch (const ConversionRefused& error) {
        return error.what();
    }
}

TEST(Numbers, RefusesAnAmountItCannotWrite) {
    EXPECT_EQ(refusal("a\nb 1.5\n12.345元"),
              "line 3: 12.345 has more than two decimals: an amount goes down to 分, the hundredth");
    EXPECT_EQ(refusal("123456789012345678901"),
              "line 1: 123456789012345678901 is too large for an amount: it may have at most 20 "
              "digits before the point");
    // What is no number is no amount either: it stays.
    EXPECT_EQ(refusal("1.2.3 MP3 1,23"), "converted 1.2.3 MP3 1,23");
}

// A random integer of 1 to maxDigits digits, small ones as often as large.
std::string randomInteger(std::mt19937_64& random, std::size_t maxDigits) {
    const std::size_t digits = 1 + random() % maxDigits;
    std::string number(1, static_cast<char>('1' + random() % 9));
    for (std::size_t i = 1; i < digits; ++i) {
        number += static_cast<char>('0' + random() % 10);
    }
    return number;
}

TEST(Numbers, RoundTripsEveryIntegerDecimalAndAmount) {
    for (int n = 0; n <= 100000; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_EQ(toArabic(toNumerals(number)), number);
        ASSERT_EQ(toArabic(toFinancial(number)), number);
        ASSERT_EQ(toArabic(toAmounts(number)), number);
    }
    std::mt19937_64 random(19);
    for (int round = 0; round < 100000; ++round) {
        const bool negative = random() % 4 == 0;
        const std::string integer = randomInteger(random, kMaxIntegerDigits);
        std::string decimals;
        for (std::size_t i = random() % 4; i > 0; --i) {
            decimals += static_cast<char>('0' + random() % 10);
        }
        const std::string number =
            (negative ? "-" : "") + integer + (decimals.empty() ? "" : "." + decimals);
        ASSERT_EQ(toArabic(toNumerals(number)), number);
        ASSERT_EQ(toArabic(toFinancial(number)), number);
        if (decimals.size() <= 2) {
            ASSERT_EQ(toArabic(toAmounts(number)), amountReadBack(number));
        }
    }
}

}  // namespace
}  // namespace quorrel
