// Deterministic sample texts for the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "text/utf.h"

namespace quorrel::bench {

// At least `bytes` bytes of UTF-8 made of pieces picked at random, the same on every run.
inline std::string randomPieces(std::span<const std::string_view> pieces, std::size_t bytes,
                                unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::string text;
    text.reserve(bytes + 256);
    while (text.size() < bytes) {
        text += pieces[pick(random)];
    }
    return text;
}

// GB2312 hanzi (some traditional, some numerals) mixed with ASCII words, digits, spaces,
// punctuation and line breaks of both kinds, roughly as in a typical Chinese document.
inline std::string mixedChineseText(std::size_t bytes) {
    static constexpr std::string_view kPieces[] = {"中华人民共和国",
                                                   "成立于",
                                                   "1949",
                                                   "年",
                                                   "，",
                                                   "国内生产总值",
                                                   "增长",
                                                   "了",
                                                   "12.5%",
                                                   "。\n",
                                                   "漢字",
                                                   "與",
                                                   "簡體字",
                                                   "對照",
                                                   "：",
                                                   "一二三四五六七八九零",
                                                   "壹贰叁肆伍陆柒捌玖",
                                                   " ",
                                                   "Quorrel ",
                                                   "version ",
                                                   "2.0",
                                                   " (beta)",
                                                   "重要的",
                                                   "银行",
                                                   "长大",
                                                   "发展",
                                                   "說話",
                                                   "後來",
                                                   "“引号”",
                                                   "\r\n",
                                                   "ABC def ",
                                                   "0123456789",
                                                   "和平",
                                                   "行长"};
    return randomPieces(kPieces, bytes, 936);
}

// Chinese prose without ASCII: the input pinyin conversion is made for.
inline std::string chineseProse(std::size_t bytes) {
    static constexpr std::string_view kSentences[] = {
        "中华人民共和国是工人阶级领导的、以工农联盟为基础的人民民主专政的社会主义国家。",
        "我们的目标是把我国建设成为富强民主文明和谐美丽的社会主义现代化强国。\n",
        "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。",
        "学而时习之，不亦说乎？有朋自远方来，不亦乐乎？\n",
        "银行行长说重要的事情要长期坚持，和睦相处。"};
    return randomPieces(kSentences, bytes, 3);
}

// Every character of Unicode's first plane but NUL, in order, then characters picked at random
// from it and from the whole of Unicode, supplementary planes included, up to at least `bytes`
// bytes: every code page 936 character, every one it lacks, line breaks of both kinds among them.
inline std::string everyCharacterText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 8);
    const auto append = [&text](char32_t c) {
        char utf8[4];
        text.append(utf8, utf::putUtf8(utf8, c));
    };
    const auto isScalar = [](char32_t c) { return c != 0 && !utf::isSurrogate(c); };
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (isScalar(c)) {
            append(c);
        }
    }
    // Half from the first plane, where the Chinese characters are, half from anywhere.
    std::mt19937 random(54936);
    std::uniform_int_distribution<std::uint32_t> firstPlane(1, 0xFFFF);
    std::uniform_int_distribution<std::uint32_t> anywhere(1, 0x10FFFF);
    std::bernoulli_distribution half;
    while (text.size() < bytes) {
        const char32_t c = half(random) ? firstPlane(random) : anywhere(random);
        if (isScalar(c)) {
            append(c);
        }
    }
    return text;
}

// `bytes` arbitrary bytes but NUL, the same on every run: lone lead bytes, pairs of every kind,
// bytes that no code page 936 character has.
inline std::string arbitraryBytes(std::size_t bytes) {
    std::mt19937 random(936);
    std::uniform_int_distribution<int> pick(1, 255);
    std::string text(bytes, ' ');
    for (char& byte : text) {
        byte = static_cast<char>(pick(random));
    }
    return text;
}

}  // namespace quorrel::bench
