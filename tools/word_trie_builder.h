// Compiles a word list into the tables of a WordDictionary (convert/word_dictionary.h), as C++
// source: the generators of every word list use this one builder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/word_dictionary.h"

namespace quorrel::tools {

struct WordEntry {
    std::string word;   // UTF-8, not empty, no NUL
    std::string value;  // what the list gives the word, any bytes
};

// The double array of the words, which must be sorted byte by byte and distinct; a word's number
// is its place in the list.
std::vector<TrieUnit> buildDoubleArray(const std::vector<WordEntry>& sortedWords);

// Sorts the words, keeping the first entry of a word listed twice, and checks them.
std::vector<WordEntry> sortedWords(std::vector<WordEntry> words);

// bytes as the initializer of a C++ char array ({'a','\\344',...}), whatever their length.
std::string charArray(const std::string& bytes);

// What a generated file puts before its tables, so that a long list's values compile.
extern const char* const kLongLiterals;

// C++ source, for inside namespace quorrel, that defines `constexpr WordDictionaryTables <name>`
// over constant arrays of the words in a namespace of their own: several dictionaries can share
// one generated file.
std::string dictionaryTablesSource(const std::string& name,
                                   const std::vector<WordEntry>& sortedWords);

// C++ source that defines `const WordDictionary& <qualifiedName>()` in namespace quorrel, over
// constant tables of the words, for a header that declares it.
std::string dictionarySource(const std::string& qualifiedName, const std::string& provenance,
                             const std::vector<WordEntry>& sortedWords);

}  // namespace quorrel::tools
