/*
 * Checks the pinyin tables against fixed cases, against their own figures and against the
 * gb2312-pinyin.txt data list. hanziCodeTable holds one SyllableCode per two-byte code, with rows
 * by lead byte from 0xB0 and columns by trail byte from 0xA1. A code with kPolyphoneBit set
 * carries in its low 15 bits the number of a polyphoneTable entry. That entry lists two or three
 * readings, and its third code is 0 when there are two. lookupPinyin, from the reference code, is
 * checked by reading index, and the last test runs every line of the data list through it.
 */
#include "convert/pinyin_dictionary.h"

#include <gtest/gtest.h>

#include <set>

#include "data_files.h"
#include "reference/pinyin_lookup.h"
#include "test_support.h"

namespace quorrel {
namespace {

using reference::lookupPinyin;
using testing_support::bytes;
using testing_support::gbk;
using testing_support::raw;

// The index is row-major, so 啊 at 0xB0 0xA1 lands at 0 and each further lead byte skips
// kHanziColumns entries.
SyllableCode codeAt(int lead, int trail) {
    return hanziCodeTable()[static_cast<std::size_t>((lead - 0xB0) * kHanziColumns +
                                                     (trail - 0xA1))];
}

TEST(PinyinDictionary, EncodesSyllablesWithThePartKeys) {
    const struct {
        const char* hanzi;
        int lead, trail;
        SyllableCode code;
    } cases[] = {
        {"中", 0xD6, 0xD0, 0x2801}, {"啊", 0xB0, 0xA1, 0x0021}, {"女", 0xC5, 0xAE, 0x370A},
        {"得", 0xB5, 0xC3, 0x2308}, {"哦", 0xC5, 0xB6, 0x0022}, {"嗯", 0xE0, 0xC5, 0x001F},
        {"凹", 0xB0, 0xBC, 0x8000}, {"长", 0xB3, 0xA4, 0x801A}, {"的", 0xB5, 0xC4, 0x8030},
        {"地", 0xB5, 0xD8, 0x8033}, {"和", 0xBA, 0xCD, 0x8057}, {"还", 0xBB, 0xB9, 0x8061},
        {"了", 0xC1, 0xCB, 0x8095}, {"说", 0xCB, 0xB5, 0x80F1}, {"行", 0xD0, 0xD0, 0x8115},
        {"重", 0xD6, 0xD8, 0x8139}, {"着", 0xD7, 0xC5, 0x8141}, {"瞿", 0xF6, 0xC4, 0x81DE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hanzi);
        EXPECT_EQ(codeAt(c.lead, c.trail), c.code);
    }
    const auto polyphones = polyphoneTable();
    // A polyphone code names its entry: 凹's 0x8000 points to entry 0, 长's 0x801A to 26, 的's 0x8030
    // to 48, 和's 0x8057 to 87 and 行's 0x8115 to 277, the entries checked here. A third code of 0
    // marks an entry with two readings.
    EXPECT_EQ(polyphones[0], (PolyphoneEntry{0x001C, 0x2117, 0}));         // 凹 ao wa
    EXPECT_EQ(polyphones[26], (PolyphoneEntry{0x1802, 0x1801, 0}));        // 长 chang zhang
    EXPECT_EQ(polyphones[48], (PolyphoneEntry{0x2308, 0x3608, 0}));        // 的 de di
    EXPECT_EQ(polyphones[87], (PolyphoneEntry{0x230E, 0x370E, 0x350E}));   // 和 he hu huo
    EXPECT_EQ(polyphones[277], (PolyphoneEntry{0x2711, 0x180E, 0x190E}));  // 行 xing hang heng
}

// The cases pin the lookup's rules. Readings count from 1, and 0 or a negative index gives the
// first. An index past the last reading gives empty text. Only the first character of longer text
// counts, so 中国 gives zhong. Text the table has no reading for gives empty text: punctuation,
// characters without a code there, trail bytes beyond the table's columns, ASCII, a lone lead byte
// and empty text.
TEST(PinyinDictionary, LooksUpByReadingIndex) {
    const GbkText xing = gbk("行");
    const GbkText zhong = gbk("中");
    const struct {
        GbkText text;
        std::int32_t index;
        const char* reading;
    } cases[] = {
        {gbk("啊"), 1, "a"},
        {zhong, 1, "zhong"},
        {gbk("女"), 1, "nu"},
        {gbk("略"), 1, "lue"},
        {gbk("中国"), 1, "zhong"},
        {xing, 1, "xing"},
        {xing, 2, "hang"},
        {xing, 3, "heng"},
        {xing, 4, ""},
        {gbk("长"), 2, "zhang"},
        {gbk("长"), 3, ""},
        {zhong, 2, ""},
        {zhong, 0, "zhong"},
        {zhong, -5, "zhong"},
        {gbk("氵"), 1, ""},
        {gbk("呒"), 1, ""},
        {bytes({0xD7, 0xFA}), 1, ""},
        {gbk("齄"), 1, "zha"},
        {gbk("，"), 1, ""},
        {gbk("國"), 1, ""},
        {bytes({0xB0, 0xA0}), 1, ""},
        {bytes({0xB0, 0xFF}), 1, ""},
        {raw("ab"), 1, ""},
        {bytes({0xD6}), 1, ""},
        {GbkText{}, 1, ""},
        {gbk("说"), 3, "yue"},
        {gbk("瞿"), 2, "ju"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " reading " + std::to_string(c.index));
        EXPECT_EQ(lookupPinyin(c.text, c.index), raw(c.reading));
    }
}

// Every nonzero code has a reading. Polyphone codes must number their entries in table order, so
// the nth polyphone met points at entry n. levelOnePolyphones counts those in rows whose lead byte
// is below 0xD8. syllables collects the distinct plain codes of both tables.
TEST(PinyinDictionary, HoldsTheFiguresOfItsData) {
    int withReading = 0, polyphones = 0, levelOnePolyphones = 0;
    std::set<SyllableCode> syllables;
    for (std::size_t i = 0; i < hanziCodeTable().size(); ++i) {
        const SyllableCode code = hanziCodeTable()[i];
        withReading += code != 0;
        if ((code & kPolyphoneBit) != 0) {
            EXPECT_EQ(code & 0x7FFF, polyphones) << "entries are numbered in table order";
            ++polyphones;
            levelOnePolyphones += i < static_cast<std::size_t>(0xD8 - 0xB0) * kHanziColumns;
        } else if (code != 0) {
            syllables.insert(code);
        }
    }
    int twoReadings = 0, threeReadings = 0;
    for (const PolyphoneEntry& entry : polyphoneTable()) {
        EXPECT_NE(entry[0], 0);
        EXPECT_NE(entry[1], 0);
        for (SyllableCode code : entry) {
            EXPECT_EQ(code & kPolyphoneBit, 0);
            if (code != 0) {
                syllables.insert(code);
            }
        }
        (entry[2] == 0 ? twoReadings : threeReadings) += 1;
    }
    EXPECT_EQ(hanziCodeTable().size(), 72u * 94u);
    EXPECT_EQ(withReading, 6725);
    EXPECT_EQ(polyphones, 479);
    EXPECT_EQ(static_cast<int>(polyphoneTable().size()), polyphones);
    EXPECT_EQ(levelOnePolyphones, 327);
    EXPECT_EQ(twoReadings, 453);
    EXPECT_EQ(threeReadings, 26);
    EXPECT_EQ(syllables.size(), 398u);
}

// Each line holds the hanzi, one field the test skips, then the readings. readings is
// fields.size() - 2, so a line with two readings expects empty text at index 3.
TEST(PinyinDictionary, GivesEveryHanziTheReadingsOfTheDataList) {
    const std::vector<std::string> lines = testing_support::dataFileLines("gb2312-pinyin.txt");
    ASSERT_EQ(lines.size(), 6763u);
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = testing_support::splitFields(line, ' ');
        const GbkText hanzi = gbk(fields[0]);
        ASSERT_EQ(hanzi.size(), 2u) << line;
        const std::size_t readings = fields.size() - 2;
        for (std::size_t index = 1; index <= 3; ++index) {
            const GbkText expected = index <= readings ? raw(fields[index + 1]) : GbkText{};
            ASSERT_EQ(lookupPinyin(hanzi, static_cast<std::int32_t>(index)), expected)
                << line << " reading " << index;
        }
    }
}

}  // namespace
}  // namespace quorrel
