// Deterministic sample texts for the conversions of numbers: prose with a number every few
// characters, in Arabic digits or in Chinese numerals.
#pragma once

#include <string>
#include <string_view>

#include "bench/sample_text.h"

namespace quorrel::bench {

// Numbers in digits among hanzi: integers, separators, decimals, years, signs, full width, codes.
inline std::string arabicNumberText(std::size_t bytes) {
    // Each piece ends in no digit, so that the numbers of two pieces never run together.
    static constexpr std::string_view kPieces[] = {
        "第2天",     "吃了15个",  "苹果，",   "共计1,234.56元。\n", "2021年5月", "-5度，",
        "3.14，",    "MP3播放器", "１２３个", "100000人",           "0.5元",     "约12345678台",
        "编号007。", "的",        "在",
    };
    return randomPieces(kPieces, bytes, 19);
}

// Numbers in Chinese numerals among hanzi, with the words that hold numerals but stay.
inline std::string chineseNumberText(std::size_t bytes) {
    static constexpr std::string_view kPieces[] = {
        "第",
        "二",
        "天吃了",
        "十五",
        "个苹果，",
        "共计",
        "壹仟贰佰叁拾肆元伍角陆分",
        "。\n",
        "二〇二一年",
        "五",
        "月",
        "负五",
        "度，",
        "三点一四",
        "统一",
        "一些",
        "两千",
        "人",
        "一万二",
        "万一",
        "三四个",
        "星期一",
        "十分",
        "一百零一",
        "，",
        "三亿五千万",
        "台",
    };
    return randomPieces(kPieces, bytes, 19);
}

}  // namespace quorrel::bench
