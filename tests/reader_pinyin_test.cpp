// Reader pinyin: each style of every syllable, the shape of the result, the context rules, every
// character of the reading list, streaming held to the whole text, and the table of polyphones
// in sentences.

#include "convert/reader_pinyin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "test_support.h"

namespace quorrel {
namespace {

std::string readerPinyin(std::string_view text, ReaderPinyinOptions options = {}) {
    ReaderPinyinConverter converter(options);
    return convertWhole(converter, text);
}

std::string inStyle(std::string_view text, PinyinStyle style) {
    return readerPinyin(text, {style, false});
}

TEST(ReaderPinyin, WritesEachStyle) {
    using enum PinyinStyle;
    const struct {
        const char* text;
        PinyinStyle style;
        const char* expected;
    } cases[] = {
        {"中国", Tone, "zhōng guó"},
        {"中国", ToneNumber, "zhong1 guo2"},
        {"中国", Plain, "zhong guo"},
        {"中国", Initials, "zh g"},
        {"中国", FirstLetter, "z g"},
        {"中国", Bopomofo, "ㄓㄨㄥ ㄍㄨㄛˊ"},
        // ü: written ü with tones and in bopomofo, v where the letters are typed.
        {"绿女略", Tone, "lǜ nǚ lüè"},
        {"绿女略", ToneNumber, "lv4 nv3 lve4"},
        {"绿女略", Plain, "lv nv lve"},
        {"绿女略", Bopomofo, "ㄌㄩˋ ㄋㄩˇ ㄌㄩㄝˋ"},
        {"去学", Bopomofo, "ㄑㄩˋ ㄒㄩㄝˊ"},
        // The neutral tone: no mark, 5, a dot before the bopomofo.
        {"我的", Tone, "wǒ de"},
        {"我的", ToneNumber, "wo3 de5"},
        {"我的", Bopomofo, "ㄨㄛˇ ˙ㄉㄜ"},
        // Syllables without an initial, y and w, the buzzed vowel after zh ch sh r z c s.
        {"安二五", Initials, "  w"},
        {"安二五", FirstLetter, "a e w"},
        {"安二五有", Bopomofo, "ㄢ ㄦˋ ㄨˇ ㄧㄡˇ"},
        {"是字日", Bopomofo, "ㄕˋ ㄗˋ ㄖˋ"},
        {"对", Bopomofo, "ㄉㄨㄟˋ"},
        {"嗯", Tone, "ń"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inStyle(c.text, c.style), c.expected)
            << c.text << " in style " << kPinyinStyleNames[static_cast<int>(c.style)];
    }
}

TEST(ReaderPinyin, KeepsOtherCharactersAsTheyAreSetOffFromSyllables) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"我有3个apple。", "wǒ yǒu 3 gè apple。"},
        {"中国，你好！", "zhōng guó ， nǐ hǎo ！"},
        {"中\n国\r\n\n人", "zhōng\nguó\r\n\nrén"},
        {"中 国\t人\u3000民", "zhōng guó\trén\u3000mín"},
        {"  中国  ", "  zhōng guó  "},
        {"😀中😀", "😀 zhōng 😀"},
        {"abc", "abc"},
        {"", ""},
        // Traditional and rare characters have readings too.
        {"頭髮", "tóu fà"},
        {"𠀀", "hē"},
        {"〇", "líng"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readerPinyin(c.text), c.expected) << c.text;
    }
}

TEST(ReaderPinyin, ReadsByWordsAndByContextRules) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        // Words decide.
        {"银行行长", "yín háng háng zhǎng"},
        {"重庆的音乐", "chóng qìng de yīn yuè"},
        // The words in traditional characters too.
        {"銀行行長", "yín háng háng zhǎng"},
        {"乾淨的幹部", "gān jìng de gàn bù"},
        // 一: its tone before another syllable, but yī as a number or at the end of a word.
        {"一本一个", "yì běn yí gè"},
        {"一样", "yí yàng"},
        {"一九四九", "yī jiǔ sì jiǔ"},
        {"十一", "shí yī"},
        {"第一名", "dì yī míng"},
        {"统一思想", "tǒng yī sī xiǎng"},
        {"看一看", "kàn yi kàn"},
        {"一", "yī"},
        {"一。", "yī 。"},
        // 不: bú before the fourth tone, neutral between a word and itself.
        {"不是不好", "bú shì bù hǎo"},
        {"是不是", "shì bu shì"},
        {"不一样", "bù yí yàng"},
        // Particles and polyphones by their neighbours.
        {"慢慢地走", "màn màn de zǒu"},
        {"高兴地说", "gāo xìng de shuō"},
        {"跑得很快", "pǎo de hěn kuài"},
        {"我得走了", "wǒ děi zǒu le"},
        {"得了第一", "dé le dì yī"},
        {"这种花", "zhè zhǒng huā"},
        {"两只猫", "liǎng zhī māo"},
        {"弹钢琴", "tán gāng qín"},
        {"很长", "hěn cháng"},
        {"长得高", "zhǎng de gāo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readerPinyin(c.text), c.expected) << c.text;
    }
}

TEST(ReaderPinyin, WritesEveryReadingThatNothingDecidesWithHeteronyms) {
    const struct {
        const char* text;
        PinyinStyle style;
        const char* expected;
    } cases[] = {
        {"行", PinyinStyle::Tone, "xíng/háng/héng/xìng/hàng"},
        {"行", PinyinStyle::Plain, "xing/hang/heng"},  // spelled alike once
        {"银行", PinyinStyle::Tone, "yín háng"},          // the word decides
        {"一个", PinyinStyle::Tone, "yí gè"},             // a rule decides
        {"人", PinyinStyle::ToneNumber, "ren2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readerPinyin(c.text, {c.style, true}), c.expected) << c.text;
    }
}

// The first reading of every character of the list, which the tables hold as a list of
// syllables, each spelled in every style as the style says.
TEST(ReaderPinyin, ReadsEveryCharacterOfTheReadingListInEveryStyle) {
    std::ifstream list(QUORREL_DATA_DIR "/pinyin-data/pinyin.txt");
    ASSERT_TRUE(list);
    std::size_t characters = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.starts_with("#")) {
            continue;
        }
        const char32_t code = static_cast<char32_t>(std::stoul(line.substr(2), nullptr, 16));
        const std::size_t start = line.find(": ") + 2;
        const std::string first = line.substr(start, line.find_first_of(", ", start) - start);
        const reader_pinyin::CharacterReadings readings = reader_pinyin::readingsOf(code);
        ASSERT_FALSE(readings.readings.empty()) << line;
        EXPECT_EQ(reader_pinyin::spelling(readings.readings[0], PinyinStyle::Tone), first) << line;
        EXPECT_EQ(readerPinyin(testing_support::utf8Of(code)), first) << line;
        ++characters;
    }
    EXPECT_GT(characters, 41900u);
    for (std::size_t id = 0; id < reader_pinyin::syllableCount(); ++id) {
        const auto syllable = static_cast<reader_pinyin::SyllableId>(id);
        const auto spelled = [&](PinyinStyle style) {
            return std::string(reader_pinyin::spelling(syllable, style));
        };
        const std::string plain = spelled(PinyinStyle::Plain);
        const std::string tone = spelled(PinyinStyle::Tone);
        SCOPED_TRACE(tone);
        EXPECT_FALSE(tone.empty());
        // ASCII letters, but for ê, which has no ASCII spelling.
        std::string letters = plain;
        if (const std::size_t e = letters.find("ê"); e != std::string::npos) {
            letters.replace(e, 2, "e");
        }
        EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        EXPECT_EQ(spelled(PinyinStyle::ToneNumber),
                  plain + std::to_string(reader_pinyin::toneOf(syllable)));
        EXPECT_TRUE(plain.starts_with(spelled(PinyinStyle::Initials)));
        EXPECT_EQ(spelled(PinyinStyle::FirstLetter).size(), 1u);
        const std::string bopomofo = spelled(PinyinStyle::Bopomofo);
        EXPECT_FALSE(bopomofo.empty());
        // Bopomofo letters (U+3105-U+312F) and the tone marks ˊ ˇ ˋ ˙.
        for (std::size_t at = 0; at < bopomofo.size(); at += 2) {
            const std::string_view letter(bopomofo.data() + at, bopomofo[at] == '\xE3' ? 3 : 2);
            at += letter.size() - 2;
            EXPECT_TRUE((letter >= "ㄅ" && letter <= "ㄯ") || letter == "ˊ" || letter == "ˇ" ||
                        letter == "ˋ" || letter == "˙")
                << letter;
        }
    }
}

// Texts of words, rule characters and other characters, in pieces of every size: the same
// result as in one piece, whatever the style.
TEST(ReaderPinyin, GivesTheWholeResultAtAnyPieceSize) {
    static constexpr std::string_view kPieces[] = {
        "银行", "行长", "行", "一", "不", "看", "是", "个", "地", "慢", "得", "长", "数",
        "第", "统一", "中国人民", "，", " ", "\n", "\r\n", "a", "1", "頭髮", "𠀀", "😀", "了",
        "重庆", "种", "这"};
    std::mt19937 random(18);
    for (int round = 0; round < 1500; ++round) {
        const std::string text = testing_support::randomPieces(random, kPieces, 30);
        const ReaderPinyinOptions options{static_cast<PinyinStyle>(random() % kPinyinStyleCount),
                                          random() % 4 == 0};
        const std::string whole = readerPinyin(text, options);
        for (const std::size_t size :
             {std::size_t{1}, std::size_t{2}, std::size_t{1 + random() % 20}}) {
            ReaderPinyinConverter converter(options);
            std::string pieces;
            // Cut after whole characters only, as the pipeline does.
            std::size_t at = 0;
            while (at < text.size()) {
                std::size_t end = std::min(text.size(), at + size);
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                    ++end;
                }
                converter.convert(std::string_view(text).substr(at, end - at), false, pieces);
                at = end;
            }
            converter.convert({}, true, pieces);
            ASSERT_EQ(pieces, whole) << text << " in pieces of " << size;
        }
    }
}

// How many occurrences in the table of polyphones in sentences get their reading with its tone.
std::size_t rightReadings(const std::string& table, std::size_t& total) {
    std::ifstream in(table);
    EXPECT_TRUE(in) << table;
    std::size_t right = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.starts_with("#")) {
            continue;
        }
        std::istringstream fields(line);
        std::string character, sentence, readings;
        std::getline(fields, character, '\t');
        std::getline(fields, sentence, '\t');
        std::getline(fields, readings);
        // The sentence's syllables in order; other characters are set off by spaces.
        std::istringstream expected(readings);
        std::istringstream got(readerPinyin(sentence));
        std::vector<std::string> syllables;
        for (std::string word; got >> word;) {
            syllables.push_back(word);
        }
        std::size_t syllable = 0;
        for (std::size_t at = 0; at < sentence.size(); at += 3) {
            if (static_cast<unsigned char>(sentence[at]) < 0xE4 ||
                static_cast<unsigned char>(sentence[at]) > 0xE9) {
                ++syllable;  // punctuation: its own word in the result
                continue;
            }
            if (sentence.compare(at, 3, character) == 0) {
                std::string reading;
                expected >> reading;
                ++total;
                right += syllable < syllables.size() && syllables[syllable] == reading;
            }
            ++syllable;
        }
    }
    return right;
}

TEST(ReaderPinyin, ReadsThePolyphonesOfTheTableAsNativeReadersDo) {
    // Where the table and the reader disagree today (see bench/compare_pinyin.sh for the list
    // and the peers' scores): a floor that a change of the data or the rules must not break.
    std::size_t total = 0;
    EXPECT_GE(rightReadings(QUORREL_TESTS_DIR "/data/pinyin_polyphones.tsv", total), 267u);
    EXPECT_EQ(total, 277u);
    total = 0;
    EXPECT_GE(rightReadings(QUORREL_TESTS_DIR "/data/pinyin_polyphones_held_out.tsv", total), 61u);
    EXPECT_EQ(total, 70u);
}

}  // namespace
}  // namespace quorrel
