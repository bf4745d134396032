#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/, one meaningful sample a
# file. The seeds are committed; run this again only to change them. Code page 936 bytes come
# from iconv (glibc's CP936), written as printf escapes where iconv cannot say them.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf corpus
mkdir -p corpus/{encoding,replace_subtext,modes,convert_bytes}

# seed TARGET NAME BYTES: BYTES as a printf format (\xHH, \0 and \n are escapes).
seed() { printf "$3" >"corpus/$1/$2"; }
# gbk UTF8: the code page 936 bytes of UTF8 as printf escapes.
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t CP936 | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g'; }

# UTF-8 text, for the boundary and the command line.
utf8_samples=(
  chinese:'中华人民共和国'
  traditional:'漢字與國語'
  chapter:'第1章 2021年'
  ordinary-numerals:'一百二十三 零一二三四五六七八九'
  financial-numerals:'壹佰贰拾叁 零壹贰叁肆伍陆柒捌玖'
  digits:'1234567890 3.14'
  euro:'€5 €100 \xef\xa3\xb5'
  outside-936:'𠀀😀\xc2\xa0\xe1\xb8\xbf\xee\x9f\x87'
  last-code-point:'\xf4\x8f\xbf\xbf\xf0\x90\x80\x80'
  line-breaks:'中\r\n国\n人\r民\n\n'
  spaces:'zhong guo \xe3\x80\x80\t'
  ascii:'Hello, World!'
)
# Bytes that are not UTF-8, or hold U+0000.
invalid_utf8=(
  cut-short:'\xe4\xb8'
  surrogate:'a\xed\xa0\x80'
  overlong-nul:'abc\xc0\x80'
  beyond-last-code-point:'\xf4\x90\x80\x80'
  lone-continuation:'\x80\x80a'
  ff:'ab\xff'
  nul:'中\0国'
)
# Code page 936 bytes, well-formed and not.
gbk_samples=(
  chinese:"$(gbk '中华人民共和国')"
  traditional:"$(gbk '漢字與國語')"
  chapter:"$(gbk '第1章 2021年')"
  numerals:"$(gbk '一百二十三 壹佰贰拾叁 我家')"
  euro-then-digit:'\x80\x35'
  ff-then-digit:'\xff\x35'
  euro-then-hanzi:"\\x80$(gbk '岸五')"
  lone-lead-at-end:'a\xd6'
  digits-then-lone-lead:'12\xd6'
  four-byte-sequence:'\x95\x32\x82\x36\x94\x39\xfc\x36'
  half-four-byte:'\x81\x30'
  lead-then-del:'\xd6\x7f'
  beyond-last-code-point:'\xfe\x39\xfe\x39'
  line-breaks:"$(gbk '中')\\r\\n$(gbk '国')\\n\\xd6\\n"
  odd-pinyin:"a$(gbk '中国')"
)

for sample in "${utf8_samples[@]}" "${invalid_utf8[@]}"; do
  seed encoding "utf8-${sample%%:*}" "${sample#*:}"
done
for sample in "${gbk_samples[@]}"; do
  seed encoding "gbk-${sample%%:*}" "${sample#*:}"
done
seed encoding utf16-chinese-and-surrogates '\x2d\x4e\xfd\x56\x3d\xd8\x00\xde\x00\xd8a\x00\x00\xdc'

# modes: a NUL and three bytes splice in a character outside code page 936.
for sample in "${gbk_samples[@]}"; do
  seed modes "${sample%%:*}" "${sample#*:}"
done
seed modes splice-emoji-after-euro '\x80\0\x01\xf6\x00\x35'
seed modes splice-after-lone-lead "1\\xd6\\0\\x02\\x00\\x00$(gbk '贰')"
seed modes splice-nbsp-between-digits '1\0\x00\x00\xa02 3'
seed modes splice-cp936-character-refused "$(gbk '中')\\0\\x00\\x4e\\x2d9"
seed modes splice-at-start-and-end '\0\x10\xff\xffa\0\x00\x00\x00'
seed modes spaces-around-splices ' \0\x01\xf6\x00 \0\x02\x00\x00 '

# replace_subtext: flags, start, then source NUL target NUL replacement.
# Flags: 1 case-sensitive, 4 start near the 64-bit ends.
seed replace_subtext delete-spaces '\x01\x01a b c\0 \0'
seed replace_subtext digit-to-numeral "\\x01\\x011000\\0000\\0$(gbk '零')"
seed replace_subtext numeral-to-digit "\\x01\\x01$(gbk '一百二十三')\\0$(gbk '二')\\0002"
seed replace_subtext not-across-characters "\\x01\\x01$(gbk '我家')\\0$(gbk '壹')\\0x"
seed replace_subtext euro-is-its-own-unit "\\x01\\x01\\x80\\x35\\0005\\0$(gbk '五')"
seed replace_subtext ff-is-its-own-unit "\\x01\\x01\\xff\\x35\\0005\\0$(gbk '五')"
seed replace_subtext lone-lead-one-byte-target '\x01\x01a\xd6\0x\0'
seed replace_subtext lone-lead-two-byte-target "\\x01\\x01a\\xd6\\0$(gbk '一')\\0"
seed replace_subtext lone-lead-is-the-target '\x01\x01a\xd6\0\xd6\0y'
seed replace_subtext case-folded '\x00\x01ABC\0b\0x'
seed replace_subtext folded-trail-bytes '\x00\x01\x81\x41\0\x81\x61\0x'
seed replace_subtext start-two '\x01\x021,2,1\0001\0009'
seed replace_subtext start-inside-character "\\x01\\x02$(gbk '一一')\\0\\xbb\\xd2\\0x"
seed replace_subtext start-far-end '\x05\x7fabc\0c\0x'
seed replace_subtext start-far-negative '\x05\x80abc\0c\0x'
seed replace_subtext overlapping '\x01\x01aaa\0aa\0b'
seed replace_subtext four-byte-sequence '\x01\x01\x95\x32\x82\x362\0002\0x'
seed replace_subtext line-break '\x01\x01a\r\nb\n\0\n\0\r\n'

# convert_bytes: one byte picks the command (its value modulo the number of commands) and the
# encoding (bit 3: 0 UTF-8, 1 GBK), then the file. The commands in the order of their table:
commands=(t2s s2t pinyin digits-to-ordinary ordinary-to-digits digits-to-financial
  financial-to-digits delete-spaces number-to-chinese number-to-amount chinese-to-number
  s2tw tw2s s2twp tw2sp s2hk hk2s t2tw tw2t t2hk hk2t t2jp jp2t)
# pick COMMAND ENCODING [K]: the K-th smallest such byte (the first without K), as a printf
# escape (ENCODING 0 UTF-8, 1 GBK). Later bytes have larger high bits: larger pieces and, for
# pinyin --phrases, another style.
pick() {
  local index=0 found=0
  while [ "${commands[$index]}" != "$1" ]; do index=$((index + 1)); done
  for ((byte = 0; byte < 256; byte++)); do
    if ((byte % ${#commands[@]} == index && (byte >> 3 & 1) == $2)); then
      if ((found == ${3:-0})); then
        printf '\\x%02x' "$byte"
        return
      fi
      found=$((found + 1))
    fi
  done
}
seed convert_bytes t2s-utf8 "$(pick t2s 0)"'漢字與國語\r\n'
seed convert_bytes s2t-utf8 "$(pick s2t 0)"'汉字 €\n'
seed convert_bytes pinyin-utf8 "$(pick pinyin 0)"'中国人民\n中\r\n国'
seed convert_bytes pinyin-utf8-outside-936 "$(pick pinyin 0)"'中😀国\n'
seed convert_bytes digits-to-ordinary-utf8 "$(pick digits-to-ordinary 0)"'2021年\n'
seed convert_bytes ordinary-to-digits-utf8 "$(pick ordinary-to-digits 0)"'一百二十三'
seed convert_bytes digits-to-financial-utf8 "$(pick digits-to-financial 0)"'€100 𠀀1'
seed convert_bytes financial-to-digits-utf8 "$(pick financial-to-digits 0)"'壹佰贰拾叁\r\n'
seed convert_bytes delete-spaces-utf8 "$(pick delete-spaces 0)"'zhong guo \xe3\x80\x80\n'
seed convert_bytes invalid-utf8 "$(pick t2s 0)"'ab\xff'
seed convert_bytes nul-utf8 "$(pick pinyin 0)"'a\0b'
seed convert_bytes t2s-gbk "$(pick t2s 1)""$(gbk '漢字與國語')"
seed convert_bytes pinyin-gbk "$(pick pinyin 1)""$(gbk '中国')\\n\\xd6"
seed convert_bytes pinyin-gbk-line-breaks "$(pick pinyin 1)""a$(gbk '中国')\\n$(gbk '人民')\\r\\n"
seed convert_bytes digits-to-ordinary-gbk "$(pick digits-to-ordinary 1)"'12\x80\x35\xd6'
seed convert_bytes ordinary-to-digits-gbk "$(pick ordinary-to-digits 1)""$(gbk '一百二十三')\\xd6"
seed convert_bytes delete-spaces-gbk "$(pick delete-spaces 1)"' a \x80 b\xd6'
seed convert_bytes nul-gbk "$(pick t2s 1)"'a\0b'
seed convert_bytes number-to-chinese-utf8 "$(pick number-to-chinese 0)"'第2天吃了15个，1,234人 −5 ３．１４ 2021年 MP3 192.168.1.1 007\n'
seed convert_bytes number-to-chinese-gbk "$(pick number-to-chinese 1)$(gbk '第2天 1,234 -5 2021年 1.5')"
seed convert_bytes number-to-amount-utf8 "$(pick number-to-amount 0)"'1234.56 100元 1000.05 -0.5 1,680.32\n'
seed convert_bytes number-to-amount-refused "$(pick number-to-amount 0)"'12\n3.456\n'
seed convert_bytes chinese-to-number-utf8 "$(pick chinese-to-number 0)"'统一了一百二十三个 二〇二一年 两千 负三点五 壹仟贰佰叁拾肆元伍角陆分 三四个 星期一\n'
seed convert_bytes chinese-to-number-gbk "$(pick chinese-to-number 1)$(gbk '一万二 統一 壹佰元整 十分钟 第一百二十名')"
# The conversions by words: words that straddle pieces, line breaks, code page 936.
for mode in s2tw tw2s s2twp tw2sp s2hk hk2s t2tw tw2t t2hk hk2t t2jp jp2t; do
  seed convert_bytes "$mode-utf8-words" "$(pick "$mode" 0)"'头发和钟表，被发明的软件\r\n鼠标里面的线\n'
  seed convert_bytes "$mode-utf8-traditional" "$(pick "$mode" 0)"'頭髮乾燥，虛僞嘆息，裏面的線\n舊字體'
  seed convert_bytes "$mode-gbk" "$(pick "$mode" 1)$(gbk '头发和鼠标，乾隆的頭髮')\n\xd6"
done
seed convert_bytes s2twp-utf8-outside-936 "$(pick s2twp 0)"'软件😀𠀀\xef\xa4\x80'
# The modes by words with --phrases (t2s, s2t, pinyin) run that way too. pinyin --phrases: words
# and 一 不 straddling small pieces (the high bits: the piece size and the style), traditional and
# rare hanzi, other characters between syllables.
seed convert_bytes pinyin-phrases-words "$(pick pinyin 0)"'银行行长说一个不字都不对，重庆的音乐\n'
seed convert_bytes pinyin-phrases-rules "$(pick pinyin 0 1)"'看一看是不是慢慢地走跑得很快我得走了这种花'
seed convert_bytes pinyin-phrases-rare "$(pick pinyin 0 2)"'頭髮𠀀〇 abc😀\r\n绿女略'
seed convert_bytes pinyin-phrases-heteronyms "$(pick pinyin 0 4)"'行和 一九四九 第一 统一思想'
seed convert_bytes pinyin-phrases-gbk "$(pick pinyin 1 1)$(gbk '银行行长说一个不字都不对')\\n$(gbk '看一看')"
