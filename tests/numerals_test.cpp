/*
 * Tests the four converters between ASCII digits and Chinese numerals: their two tables, fixed
 * cases, text they must leave alone, and, on random bytes, agreement with reference::tenPasses.
 * kConverters pairs each converter with its table and direction, so the last two tests cover all
 * four converters in one loop. The fixed cases show that conversion goes character by character,
 * with no reading of place values.
 */
#include "convert/numerals.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "reference/ten_pass_numerals.h"
#include "test_support.h"
#include "text/replace_subtext.h"

namespace quorrel {
namespace {

using reference::tenPasses;
using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;

using Converter = std::function<GbkText(const GbkText&)>;

// fast is the converter under test. numerals and fromDigits are what tenPasses needs to build the
// same conversion out of ten separate replacements.
struct NamedConverter {
    const char* name;
    Converter fast;
    const NumeralSet* numerals;
    bool fromDigits;
};

const NamedConverter kConverters[] = {
    {"digitsToOrdinaryNumerals", digitsToOrdinaryNumerals, &kOrdinaryNumerals, true},
    {"ordinaryNumeralsToDigits", ordinaryNumeralsToDigits, &kOrdinaryNumerals, false},
    {"digitsToFinancialNumerals", digitsToFinancialNumerals, &kFinancialNumerals, true},
    {"financialNumeralsToDigits", financialNumeralsToDigits, &kFinancialNumerals, false},
};

TEST(Numerals, TablesHoldTheCharactersTheyName) {
    // The tables are indexed by digit value: entry 0 is 零 and entry 1 is 一.
    EXPECT_EQ(
        GbkText::fromBytes(std::string(kOrdinaryNumerals[0]) + std::string(kOrdinaryNumerals[1])),
        gbk("零一"));
    std::string ordinary, financial;
    for (std::size_t value = 0; value < 10; ++value) {
        ordinary += kOrdinaryNumerals[value];
        financial += kFinancialNumerals[value];
    }
    EXPECT_EQ(GbkText::fromBytes(ordinary), gbk("零一二三四五六七八九"));
    EXPECT_EQ(GbkText::fromBytes(financial), gbk("零壹贰叁肆伍陆柒捌玖"));
}

struct NumeralCase {
    Converter convert;
    GbkText input;
    GbkText expected;
};

TEST(Numerals, ConvertDigitByDigit) {
    // 一百二十三 becomes 1百2十3, because only the digit characters change. A converter leaves the other
    // table's numerals alone. The cases ending in a lone 0xD6 fix what each direction does with an
    // incomplete trailing byte: the digit-to-numeral converters drop it, and the numeral-to-digit
    // converters keep it.
    const NumeralCase cases[] = {
        {digitsToOrdinaryNumerals, raw("2021"), gbk("二零二一")},
        {digitsToFinancialNumerals, raw("2021"), gbk("贰零贰壹")},
        {digitsToOrdinaryNumerals, raw("1234567890"), gbk("一二三四五六七八九零")},
        {ordinaryNumeralsToDigits, gbk("一二三四五六七八九零"), raw("1234567890")},
        {digitsToFinancialNumerals, raw("1234567890"), gbk("壹贰叁肆伍陆柒捌玖零")},
        {financialNumeralsToDigits, gbk("壹贰叁肆伍陆柒捌玖零"), raw("1234567890")},
        {digitsToOrdinaryNumerals, gbk("第1章"), gbk("第一章")},
        {digitsToFinancialNumerals, raw("3.14"), gbk("叁.壹肆")},
        {digitsToOrdinaryNumerals, raw("a 1\r\nb"), gbk("a 一\r\nb")},
        {ordinaryNumeralsToDigits, gbk("一百二十三"), gbk("1百2十3")},
        {financialNumeralsToDigits, gbk("壹佰贰拾叁"), gbk("1佰2拾3")},
        {financialNumeralsToDigits, gbk("一二三零"), gbk("一二三0")},
        {ordinaryNumeralsToDigits, gbk("壹贰叁零"), gbk("壹贰叁0")},
        {ordinaryNumeralsToDigits, gbk("我画"), gbk("我画")},
        {financialNumeralsToDigits, gbk("我家"), gbk("我家")},
        {digitsToOrdinaryNumerals, gbk("€5"), gbk("€五")},
        {ordinaryNumeralsToDigits, gbk("€八膜"), gbk("€8膜")},
        {digitsToOrdinaryNumerals, bytes({0x31, 0x32, 0xD6}), gbk("一二")},
        {digitsToFinancialNumerals, bytes({0x31, 0x32, 0xD6}), gbk("壹贰")},
        {ordinaryNumeralsToDigits, bytes({0xD2, 0xBB, 0xD6}), bytes({0x31, 0xD6})},
        {financialNumeralsToDigits, bytes({0xD2, 0xBC, 0xD6}), bytes({0x31, 0xD6})},
        {digitsToOrdinaryNumerals, gbk("100€"), gbk("一零零€")},
        {digitsToOrdinaryNumerals, GbkText{}, GbkText{}},
        {financialNumeralsToDigits, GbkText{}, GbkText{}},
    };
    // The trace prints the input, so a failing case can be told apart from the others.
    for (const NumeralCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
}

TEST(Numerals, LeaveLookalikesAndForeignCharactersAlone) {
    // 〇, 两, place characters, fullwidth digits, characters outside the BMP and € must come back
    // unchanged from every converter.
    const GbkText untouched = gbk("〇两十百千万亿拾佰仟１２３𠀀😀€");
    for (const NamedConverter& converter : kConverters) {
        SCOPED_TRACE(converter.name);
        EXPECT_EQ(converter.fast(untouched), untouched);
    }
}

// Digits, numeral halves, 0x80, 0xFF, ASCII, and other lead and trail bytes.
constexpr unsigned char kNumeralBytes[] = {'0',  '1',  '5',  '9',  'a',  ' ',  0x80, 0xFF, 0xC1,
                                           0xE3, 0xD2, 0xBB, 0xBC, 0xB7, 0xA1, 0xB6, 0xFE, 0xCE,
                                           0xE5, 0xE9, 0xBE, 0xC5, 0xC1, 0x30, 0x39, 0x81, 0x95};

// The fixed seed makes a failure repeat from run to run. The message names the converter and the
// input that failed.
TEST(Numerals, OnePassEqualsTenReplaceSubtextPasses) {
    std::mt19937 random(20211);
    for (int round = 0; round < 20000; ++round) {
        const GbkText input = testing_support::randomText(random, kNumeralBytes, 40);
        for (const NamedConverter& converter : kConverters) {
            ASSERT_EQ(converter.fast(input),
                      tenPasses(input, *converter.numerals, converter.fromDigits))
                << converter.name << " on " << testing::PrintToString(input);
        }
    }
}

}  // namespace
}  // namespace quorrel
