/*
 * Turns tone-marked pinyin syllables into a Syllable of unmarked letters and a tone, then writes a
 * Syllable out in one of the PinyinStyle spellings. parseSyllable reads marks through
 * kMarkedLetters, and withToneMark uses the same table the other way, so both directions agree;
 * tone 5 means no mark. Letters stay UTF-8, so ü and ê take two bytes, which the position and
 * length arithmetic allows for. Bopomofo spelling splits the letters into an initial and a final
 * and looks each one up. Failures throw ToolError naming the syllable.
 */
#include "tools/pinyin_spelling.h"

#include <array>
#include <span>
#include <utility>

#include "tools/tool_support.h"

namespace quorrel::tools {
namespace {

// A letter with a tone mark, as one character or as the letter and a combining mark.
struct MarkedLetter {
    std::string_view marked;
    std::string_view letter;
    int tone;
};

// Some marked forms, such as those of ê, m and n, are a letter followed by a combining mark, so a
// marked string may be longer than one character.
constexpr MarkedLetter kMarkedLetters[] = {
    {"ā", "a", 1},  {"á", "a", 2},  {"ǎ", "a", 3},  {"à", "a", 4},  {"ē", "e", 1},  {"é", "e", 2},
    {"ě", "e", 3},  {"è", "e", 4},  {"ī", "i", 1},  {"í", "i", 2},  {"ǐ", "i", 3},  {"ì", "i", 4},
    {"ō", "o", 1},  {"ó", "o", 2},  {"ǒ", "o", 3},  {"ò", "o", 4},  {"ū", "u", 1},  {"ú", "u", 2},
    {"ǔ", "u", 3},  {"ù", "u", 4},  {"ǖ", "ü", 1},  {"ǘ", "ü", 2},  {"ǚ", "ü", 3},  {"ǜ", "ü", 4},
    {"ê̄", "ê", 1}, {"ế", "ê", 2},  {"ê̌", "ê", 3}, {"ề", "ê", 4},  {"m̄", "m", 1}, {"ḿ", "m", 2},
    {"m̌", "m", 3}, {"m̀", "m", 4}, {"n̄", "n", 1}, {"ń", "n", 2},  {"ň", "n", 3},  {"ǹ", "n", 4},
};

// The letter that carries the tone mark: a or e where there is one, the o of ou, else the last
// vowel; in a syllable of nasals alone (m, ng, hm), its first nasal.
std::size_t markedPosition(const std::string& letters) {
    // With "lüe" the search stops at e and with "gou" at the o of ou. "liu" falls through to the
    // last i, o or u, which is the u at 2. "nü" returns its ü, and "ng" and "hm" reach
    // find_first_of and return 0 and 1.
    for (const std::string_view first : {"a", "e", "ê", "ou"}) {
        if (const std::size_t at = letters.find(first); at != std::string::npos) {
            return at;
        }
    }
    const std::size_t vowel = letters.find_last_of("iou");
    const std::size_t umlaut = letters.rfind("ü");
    if (umlaut != std::string::npos && (vowel == std::string::npos || umlaut > vowel)) {
        return umlaut;
    }
    return vowel != std::string::npos ? vowel : letters.find_first_of("mn");
}

std::string withToneMark(const std::string& letters, int tone) {
    if (tone == 5) {
        return letters;
    }
    const std::size_t at = markedPosition(letters);
    if (at == std::string::npos) {
        throw ToolError("no letter of '" + letters + "' can carry a tone mark");
    }
    // ü and ê are two bytes in UTF-8, so the letter replaced there spans two bytes; elsewhere it
    // spans one.
    const std::size_t length = letters.compare(at, 2, "ü") == 0 || letters.compare(at, 2, "ê") == 0
                                   ? 2
                                   : 1;
    // Matched by bare letter and tone: "liu" with tone 2 puts ú in place of u, giving "liú".
    for (const MarkedLetter& marked : kMarkedLetters) {
        if (marked.tone == tone && letters.compare(at, length, marked.letter) == 0) {
            return letters.substr(0, at) + std::string(marked.marked) +
                   letters.substr(at + length);
        }
    }
    throw ToolError("no tone mark for '" + letters + "'");
}

// Built anew rather than with std::string::replace, which GCC 12 at -O3 takes for an overlapping
// copy (a false -Wrestrict).
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
    // Copies left to right, one byte at a time between matches, so matches never overlap: "lüe"
    // with ü to v gives "lve".
    std::string replaced;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, from.size(), from) == 0) {
            replaced += to;
            at += from.size();
        } else {
            replaced += text[at++];
        }
    }
    return replaced;
}

constexpr std::string_view kSyllabicNasals[] = {"m", "n", "ng"};

bool isSyllabicNasal(std::string_view letters) {
    for (const std::string_view nasal : kSyllabicNasals) {
        if (letters == nasal) {
            return true;
        }
    }
    return false;
}

// The initial as input methods write it: y and w count, as in most libraries.
std::string initialOf(const std::string& letters) {
    // A lone nasal is all final, so "ng" gets no initial even though it starts with n, while "hm"
    // still gets h.
    if (isSyllabicNasal(letters)) {
        return "";
    }
    for (const std::string_view two : {"zh", "ch", "sh"}) {
        if (letters.starts_with(two)) {
            return std::string(two);
        }
    }
    // letters[0] needs a non-empty string, which parseSyllable ensures; "ang" gets an empty
    // initial.
    if (std::string_view("bpmfdtnlgkhjqxrzcsyw").find(letters[0]) != std::string_view::npos) {
        return letters.substr(0, 1);
    }
    return "";
}

using Pair = std::pair<std::string_view, std::string_view>;

constexpr Pair kZhuyinInitials[] = {
    {"zh", "ㄓ"}, {"ch", "ㄔ"}, {"sh", "ㄕ"}, {"b", "ㄅ"}, {"p", "ㄆ"}, {"m", "ㄇ"}, {"f", "ㄈ"},
    {"d", "ㄉ"},  {"t", "ㄊ"},  {"n", "ㄋ"},  {"l", "ㄌ"}, {"g", "ㄍ"}, {"k", "ㄎ"}, {"h", "ㄏ"},
    {"j", "ㄐ"},  {"q", "ㄑ"},  {"x", "ㄒ"},  {"r", "ㄖ"}, {"z", "ㄗ"}, {"c", "ㄘ"}, {"s", "ㄙ"}};

// Finals as the scheme writes them in full (iou, uei, uen), after y and w are undone.
constexpr Pair kZhuyinFinals[] = {
    {"a", "ㄚ"},      {"o", "ㄛ"},      {"e", "ㄜ"},      {"ê", "ㄝ"},      {"ai", "ㄞ"},
    {"ei", "ㄟ"},     {"ao", "ㄠ"},     {"ou", "ㄡ"},     {"an", "ㄢ"},     {"en", "ㄣ"},
    {"ang", "ㄤ"},    {"eng", "ㄥ"},    {"er", "ㄦ"},     {"ong", "ㄨㄥ"},  {"i", "ㄧ"},
    {"ia", "ㄧㄚ"},   {"io", "ㄧㄛ"},   {"ie", "ㄧㄝ"},   {"iao", "ㄧㄠ"},  {"iou", "ㄧㄡ"},
    {"ian", "ㄧㄢ"},  {"in", "ㄧㄣ"},   {"iang", "ㄧㄤ"}, {"ing", "ㄧㄥ"},  {"iong", "ㄩㄥ"},
    {"u", "ㄨ"},      {"ua", "ㄨㄚ"},   {"uo", "ㄨㄛ"},   {"uai", "ㄨㄞ"},  {"uei", "ㄨㄟ"},
    {"uan", "ㄨㄢ"},  {"uen", "ㄨㄣ"},  {"uang", "ㄨㄤ"}, {"ueng", "ㄨㄥ"}, {"uong", "ㄨㄥ"},
    {"ü", "ㄩ"},
    {"üe", "ㄩㄝ"},   {"üan", "ㄩㄢ"},  {"ün", "ㄩㄣ"},   {"m", "ㄇ"},      {"n", "ㄋ"},
    {"ng", "ㄫ"},
};

std::string_view lookUp(std::span<const Pair> pairs, std::string_view key) {
    for (const auto& [from, to] : pairs) {
        if (from == key) {
            return to;
        }
    }
    return {};
}

// y and w spell the medials i, u and ü at the start of a syllable: undone here.
std::string withoutYW(const std::string& letters) {
    // Called only when letters starts with y or w. With y, "yue" gives "üe", "yi" gives "i" and
    // "you" gives "iou"; with w, "wu" gives "u" and "wei" gives "uei".
    const std::string rest = letters.substr(1);
    if (letters[0] == 'y') {
        return rest.starts_with("u") ? "ü" + rest.substr(1) : rest.starts_with("i") ? rest : "i" + rest;
    }
    if (letters[0] == 'w') {
        return rest.starts_with("u") ? rest : "u" + rest;
    }
    return letters;
}

std::string zhuyin(const Syllable& syllable) {
    std::string letters = syllable.letters;
    std::string initial;
    std::string final;
    // h with a nasal is split by hand so that the nasal is looked up as a final: "hng" gives ㄏ and
    // ㄫ.
    if (letters == "hm" || letters == "hng") {
        initial = "h";
        final = letters.substr(1);
    } else if (letters[0] == 'y' || letters[0] == 'w') {
        final = withoutYW(letters);
    } else {
        initial = isSyllabicNasal(letters) ? "" : initialOf(letters);
        final = letters.substr(initial.size());
        if (initial == "j" || initial == "q" || initial == "x") {
            // After j, q and x a written u is ü, so "ju" looks up the final ü.
            final = final.starts_with("u") ? "ü" + final.substr(1) : final;
        }
        // The table holds only the full forms, so "liu" is looked up as iou.
        if (final == "iu" || final == "ui" || final == "un") {
            final = final == "iu" ? "iou" : final == "ui" ? "uei" : "uen";
        }
    }
    std::string written(lookUp(kZhuyinInitials, initial));
    // After zh, ch, sh, r, z, c and s the final i is not written, so "zhi" is ㄓ alone.
    const bool buzzedVowel = final == "i" && std::string_view("zh ch sh r z c s").find(initial) !=
                                                 std::string_view::npos && !initial.empty();
    if (!buzzedVowel) {
        const std::string_view spelled = lookUp(kZhuyinFinals, final);
        if (spelled.empty() || (!initial.empty() && written.empty())) {
            throw ToolError("'" + syllable.letters + "' is no syllable that bopomofo spells");
        }
        written += spelled;
    }
    // Tone 1 adds nothing, tones 2 to 4 append a mark, and tone 5 puts the neutral dot in front:
    // "ma" with tone 5 is ˙ㄇㄚ.
    constexpr std::string_view kToneMarks[] = {"", "ˊ", "ˇ", "ˋ"};
    return syllable.tone == 5 ? "˙" + written
                              : written + std::string(kToneMarks[syllable.tone - 1]);
}

}  // namespace

Syllable parseSyllable(std::string_view marked) {
    Syllable syllable;
    std::string letters;
    // At each position a marked letter is tried first, then a bare ü or ê as two bytes, then a
    // lowercase ASCII letter; anything else, capitals included, is rejected.
    for (std::size_t at = 0; at < marked.size();) {
        const MarkedLetter* found = nullptr;
        for (const MarkedLetter& candidate : kMarkedLetters) {
            // The longest spelling first: "ê̄" before "ê".
            if (marked.substr(at).starts_with(candidate.marked) &&
                (found == nullptr || candidate.marked.size() > found->marked.size())) {
                found = &candidate;
            }
        }
        if (found != nullptr) {
            // Tone 5 marks an unmarked Syllable, so any other tone here means a mark was already
            // read.
            if (syllable.tone != 5) {
                throw ToolError("'" + std::string(marked) + "' has two tone marks");
            }
            syllable.tone = found->tone;
            letters += found->letter;
            at += found->marked.size();
        } else if (marked.substr(at).starts_with("ü") || marked.substr(at).starts_with("ê")) {
            letters += marked.substr(at, 2);
            at += 2;
        } else if (marked[at] >= 'a' && marked[at] <= 'z') {
            letters += marked[at++];
        } else {
            throw ToolError("'" + std::string(marked) + "' is no pinyin syllable");
        }
    }
    if (letters.empty()) {
        throw ToolError("an empty syllable");
    }
    syllable.letters = letters;
    return syllable;
}

std::string spellSyllable(const Syllable& syllable, PinyinStyle style) {
    // typed spells ü as v; the Tone style keeps ü because the table matches the bare ü.
    const std::string typed = replaceAll(syllable.letters, "ü", "v");
    switch (style) {
        case PinyinStyle::Tone:
            return withToneMark(syllable.letters, syllable.tone);
        case PinyinStyle::ToneNumber:
            return typed + std::to_string(syllable.tone);
        case PinyinStyle::Plain:
            return typed;
        case PinyinStyle::Initials:
            return initialOf(syllable.letters);
        case PinyinStyle::FirstLetter:
            // substr(0, 1) would keep only half of ê's two bytes, so ê is written as e.
            return syllable.letters.starts_with("ê") ? "e" : syllable.letters.substr(0, 1);
        case PinyinStyle::Bopomofo:
            return zhuyin(syllable);
    }
    // Reached when style matches none of the cases.
    throw ToolError("no such style");
}

}  // namespace quorrel::tools
