// Numbers as people write them: the rules of place values and amounts as one table of cases
// (tests/data/number_cases.tsv), held both ways where a case is a pair, and the round trip of
// every kind of number.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/arabic_numbers.h"
#include "convert/chinese_numbers.h"
#include "convert/number_reading.h"
#include "convert/number_writing.h"
#include "number_cases.h"

namespace quorrel {
namespace {

// A row of tests/data/number_cases.tsv.
struct Case {
    std::string kind;
    std::string arabic;
    std::string chinese;
    std::string readBack;  // amounts: the arabic as chinese-to-number gives it
};

// Splits each line of kNumberCases on tabs into the four Case fields, skipping empty lines and
// lines that start with #. A row with fewer fields leaves the remaining ones empty.
std::vector<Case> casesOf(std::string_view kind) {
    std::vector<Case> cases;
    std::istringstream table{std::string(kNumberCases)};
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Case row;
        std::getline(fields, row.kind, '\t');
        std::getline(fields, row.arabic, '\t');
        std::getline(fields, row.chinese, '\t');
        std::getline(fields, row.readBack, '\t');
        if (row.kind == kind) {
            cases.push_back(row);
        }
    }
    // Without this check, a misspelt kind would give no rows, and every loop over them would pass
    // without testing anything.
    EXPECT_FALSE(cases.empty()) << kind;
    return cases;
}

// Takes the converter as an rvalue so that the helpers below can pass a temporary. convertWhole
// feeds it the whole text at once.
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

// Each numerals and financial row is held both ways: writing the arabic gives the chinese, and
// reading that chinese gives the same arabic back.
TEST(Numbers, WritesAndReadsPlaceValues) {
    for (const Case& row : casesOf("numerals")) {
        EXPECT_EQ(toNumerals(row.arabic), row.chinese) << row.arabic;
        EXPECT_EQ(toArabic(row.chinese), row.arabic) << row.chinese;
    }
    for (const Case& row : casesOf("financial")) {
        EXPECT_EQ(toFinancial(row.arabic), row.chinese) << row.arabic;
        EXPECT_EQ(toArabic(row.chinese), row.arabic) << row.chinese;
    }
}

// How chinese-to-number gives an amount back: two decimals where 角 or 分 is written, none for 整.
std::string amountReadBack(std::string_view arabic) {
    // resize pads or cuts the decimals to two places. For example, "12.5" gives cents "50" and so
    // "12.50", while "7" and "3.00" both give cents "00" and so plain "7" and "3".
    const std::size_t point = arabic.find('.');
    const std::string_view integer = arabic.substr(0, point);
    std::string cents =
        point == std::string_view::npos ? "" : std::string(arabic.substr(point + 1));
    cents.resize(2, '0');
    return std::string(integer) + (cents == "00" ? "" : "." + cents);
}

TEST(Numbers, WritesAndReadsAmountsByThePaymentRules) {
    for (const Case& row : casesOf("amount")) {
        EXPECT_EQ(toAmounts(row.arabic), row.chinese) << row.arabic;
        EXPECT_EQ(toArabic(row.chinese), row.readBack) << row.chinese;
        // Checks the table's readBack column against the rule in amountReadBack, so the table and
        // the random round trip below expect the same form.
        EXPECT_EQ(amountReadBack(row.arabic), row.readBack) << row.arabic;
    }
    // An amount written with its own 元 or 元整 keeps a single 元整, separators and the .00 are
    // absorbed, 0.5 becomes 伍角, and a leading ¥ stays in front.
    EXPECT_EQ(toAmounts("100元 1,000.00元整 0.5 ¥12"), "壹佰元整 壹仟元整 伍角 ¥壹拾贰元整");
}

// These rows are read only. Writing their arabic would give a different chinese form.
TEST(Numbers, ReadsTheFormsThatAreNeverWritten) {
    for (const Case& row : casesOf("reads")) {
        EXPECT_EQ(toArabic(row.chinese), row.arabic) << row.chinese;
    }
}

// The text rows check that writing leaves everything but the numbers as it is, and the words rows
// that reading does the same for words that merely contain numerals.
TEST(Numbers, ConvertsTheNumbersOfRunningTextAndNothingElse) {
    for (const Case& row : casesOf("text")) {
        EXPECT_EQ(toNumerals(row.arabic), row.chinese) << row.arabic;
    }
    for (const Case& row : casesOf("words")) {
        EXPECT_EQ(toArabic(row.chinese), row.arabic) << row.chinese;
    }
}

// Returns "converted " plus the result when writing succeeds, or the bare refusal message, so that
// one EXPECT_EQ tells the two outcomes apart.
std::string refusal(std::string_view text) {
    try {
        return "converted " + toAmounts(text);
    } catch (const ConversionRefused& error) {
        return error.what();
    }
}

TEST(Numbers, RefusesAnAmountItCannotWrite) {
    EXPECT_EQ(
        refusal("a\nb 1.5\n12.345元"),
        "line 3: 12.345 has more than two decimals: an amount goes down to 分, the hundredth");
    EXPECT_EQ(refusal("123456789012345678901"),
              "line 1: 123456789012345678901 is too large for an amount: it may have at most 20 "
              "digits before the point");
    // What is no number is no amount either: it stays.
    EXPECT_EQ(refusal("1.2.3 MP3 1,23"), "converted 1.2.3 MP3 1,23");
}

// A random integer of 1 to maxDigits digits, small ones as often as large.
std::string randomInteger(std::mt19937_64& random, std::size_t maxDigits) {
    // The length is drawn first, uniformly from 1 to maxDigits, so a two-digit number is as likely
    // as a long one. The first digit is 1–9, which avoids leading zeros.
    const std::size_t digits = 1 + random() % maxDigits;
    std::string number(1, static_cast<char>('1' + random() % 9));
    for (std::size_t i = 1; i < digits; ++i) {
        number += static_cast<char>('0' + random() % 10);
    }
    return number;
}

TEST(Numbers, RoundTripsEveryIntegerDecimalAndAmount) {
    // Every integer from 0 to 100000 is tried exhaustively, in all three written forms.
    for (int n = 0; n <= 100000; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_EQ(toArabic(toNumerals(number)), number);
        ASSERT_EQ(toArabic(toFinancial(number)), number);
        ASSERT_EQ(toArabic(toAmounts(number)), number);
    }
    std::mt19937_64 random(19);
    for (int round = 0; round < 100000; ++round) {
        // About one number in four is negative, and each has 0 to 3 decimals.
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
        // Amounts are tried only with up to two decimals, since more are refused. They read back
        // in amountReadBack's form, for example "-5.00" as "-5".
        if (decimals.size() <= 2) {
            ASSERT_EQ(toArabic(toAmounts(number)), amountReadBack(number));
        }
    }
}

}  // namespace
}  // namespace quorrel
