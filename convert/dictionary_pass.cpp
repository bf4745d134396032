/*
 * Replaces dictionary words in streamed text. convert joins the held tail to each piece and lets
 * segmentWordsBy report segments. It writes the text between words through writeText and each word
 * through its value, then holds back what the segmentation left undecided. The NUL kMark brackets
 * marked values and is stripped when removeMarks is set. With keepCp936, characters of a value
 * that need four GB18030 bytes are swapped back for the word's own.
 */
#include "convert/dictionary_pass.h"

#include <algorithm>

#include "convert/word_segmentation.h"
#include "text/character_bytes.h"

namespace quorrel {
namespace {

constexpr char kMark = '\0';

char32_t scalarAt(std::string_view text) {
    return utf::decodeUtf8(reinterpret_cast<const unsigned char*>(text.data()), text.size()).cp;
}

// Whether code page 936 has the character, rather than a GB18030 four-byte sequence for it.
bool inCp936(std::string_view character) {
    // encodedCharacter gives the GB18030 bytes; only characters outside code page 936 take four.
    return encodedCharacter(scalarAt(character)).length() != 4;
}

bool allInCp936(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = characterLength(text.substr(i));
        if (!inCp936(text.substr(i, length))) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t characterCount(std::string_view text) {
    // Each byte that is not a UTF-8 continuation byte starts a character, so this counts
    // characters, not bytes.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return !utf::isContinuation(static_cast<unsigned char>(c));
    }));
}

// value with the characters that code page 936 lacks taken from word instead.
std::string keepingCp936(std::string_view word, std::string_view value) {
    // Characters are swapped position by position, which needs equal counts; otherwise the whole
    // word stands, as for a two-character word with a three-character value.
    if (characterCount(word) != characterCount(value)) {
        return std::string(word);
    }
    std::string kept;
    for (std::size_t w = 0, v = 0; v < value.size();) {
        const std::size_t wordLength = characterLength(word.substr(w));
        const std::size_t valueLength = characterLength(value.substr(v));
        const std::string_view character = value.substr(v, valueLength);
        // For example, a two-character value whose second character needs four bytes gives the
        // value's first character and the word's second.
        kept += inCp936(character) ? character : word.substr(w, wordLength);
        w += wordLength;
        v += valueLength;
    }
    return kept;
}

}  // namespace

DictionaryPass::DictionaryPass(const WordDictionary& dictionary, DictionaryPassOptions options)
    : dictionary_(dictionary), options_(options) {
    for (std::size_t byte = 0; byte < firstBytes_.size(); ++byte) {
        firstBytes_[byte] = dictionary.beginsWith(static_cast<unsigned char>(byte));
    }
}

void DictionaryPass::convert(std::string_view piece, bool last, std::string& out) {
    // A piece in which no word begins, after nothing held back, is decided as it is: most
    // pieces, for the dictionaries of few words such as the compatibility ideographs'.
    if (tail_.empty() && std::none_of(piece.begin(), piece.end(), [&](char c) {
            return firstBytes_[static_cast<unsigned char>(c)];
        })) {
        writeText(piece, out);
        return;
    }
    const std::string_view text = tail_.join(piece);
    std::size_t written = 0;  // the characters between words are written in one go
    const auto onSegment = [&](const Segment& segment) {
        if (segment.isWord) {
            // Segments that are not words are skipped; their text is written in one go before the
            // next word or after the last.
            if (segment.begin != written) {
                writeText(text.substr(written, segment.begin - written), out);
            }
            const std::string_view value = dictionary_.value(segment.word);
            // An empty value on the plain path writes nothing, so the word is removed.
            if (options_.keepCp936 || (!value.empty() && value.front() == kMark)) {
                writeWord(text.substr(segment.begin, segment.length), value, out);
            } else {
                out.append(value);  // most words: a character, its value unmarked
            }
            written = segment.begin + segment.length;
        }
    };
    const std::size_t decided = segmentWordsBy(options_.rule, text, last, dictionary_, onSegment);
    writeText(text.substr(written, decided - written), out);
    // The bytes past decided are kept and joined to the front of the next piece.
    tail_.hold(text.substr(decided));
}

void DictionaryPass::writeText(std::string_view text, std::string& out) const {
    if (!options_.removeMarks) {
        out.append(text);
        return;
    }
    for (std::size_t mark; (mark = text.find(kMark)) != std::string_view::npos;) {
        out.append(text.substr(0, mark));
        text.remove_prefix(mark + 1);
    }
    out.append(text);
}

void DictionaryPass::writeWord(std::string_view word, std::string_view value,
                               std::string& out) const {
    // Marked means a kMark at both ends; a one-byte value holding only NUL is not marked and is
    // written as it is.
    const bool marked = value.size() >= 2 && value.front() == kMark && value.back() == kMark;
    const std::string_view text = marked ? value.substr(1, value.size() - 2) : value;
    const bool writeMarks = marked && !options_.removeMarks;
    if (writeMarks) {
        out += kMark;
    }
    if (options_.keepCp936 && !allInCp936(text)) {
        out += keepingCp936(word, text);
    } else {
        out.append(text);
    }
    if (writeMarks) {
        out += kMark;
    }
}

}  // namespace quorrel
