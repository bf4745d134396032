// The reference for the encoding boundary's UTF-8 and UTF-16 (text/utf.h, text/encoding.h):
// plain codecs written from the definition of the two forms in the Unicode Standard, one
// character at a time with no shortcuts. The encoding tests and fuzzer hold the boundary to them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel::reference {

// The first thing that keeps bytes from being text: a byte sequence that is no UTF-8, or U+0000.
struct Utf8Problem {
    bool isNul;
    std::size_t offset;  // where the offending sequence starts
};

struct Utf8Scan {
    std::u32string characters;  // those before the problem, or all of them
    std::optional<Utf8Problem> problem;
};

// Reads UTF-8 by the table of well-formed byte sequences in the Unicode standard (chapter 3):
// no overlong forms, no surrogates, nothing above U+10FFFF.
inline Utf8Scan scanUtf8(std::string_view bytes) {
    Utf8Scan scan;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char first = at(i);
        std::size_t length = 0;
        char32_t value = 0;
        // The allowed range of the second byte; the bytes after it are always 80-BF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (first < 0x80) {
            length = 1;
            value = first;
        } else if (first >= 0xC2 && first <= 0xDF) {
            length = 2;
            value = first & 0x1Fu;
        } else if (first >= 0xE0 && first <= 0xEF) {
            length = 3;
            value = first & 0x0Fu;
            low = first == 0xE0 ? 0xA0 : 0x80;
            high = first == 0xED ? 0x9F : 0xBF;
        } else if (first >= 0xF0 && first <= 0xF4) {
            length = 4;
            value = first & 0x07u;
            low = first == 0xF0 ? 0x90 : 0x80;
            high = first == 0xF4 ? 0x8F : 0xBF;
        } else {
            scan.problem = Utf8Problem{false, i};
            return scan;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const bool inRange = i + k < bytes.size() && at(i + k) >= (k == 1 ? low : 0x80) &&
                                 at(i + k) <= (k == 1 ? high : 0xBF);
            if (!inRange) {
                scan.problem = Utf8Problem{false, i};
                return scan;
            }
            value = (value << 6) | (at(i + k) & 0x3Fu);
        }
        if (value == 0) {
            scan.problem = Utf8Problem{true, i};
            return scan;
        }
        scan.characters.push_back(value);
        i += length;
    }
    return scan;
}

inline bool isValidUtf8WithoutNul(std::string_view bytes) { return !scanUtf8(bytes).problem; }

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

inline void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

inline std::string utf8Of(std::u32string_view characters) {
    std::string out;
    for (char32_t c : characters) {
        appendUtf8(out, c);
    }
    return out;
}

inline std::u16string utf16Of(std::u32string_view characters) {
    std::u16string out;
    for (char32_t c : characters) {
        appendUtf16(out, c);
    }
    return out;
}

// The characters of UTF-16 code units, an unpaired surrogate read as U+FFFD.
inline std::u32string charactersOfUtf16(std::u16string_view units) {
    std::u32string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            out.push_back(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00u));
            ++i;
        } else {
            out.push_back(high || low ? char32_t{0xFFFD} : char32_t{unit});
        }
    }
    return out;
}

}  // namespace quorrel::reference
