// A manual page as man shows it, for tests that read what it says.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "file_contents.h"
#include "temporary_folder.h"

namespace quorrel::testing_support {

struct RenderedManual {
    std::string text;      // as man prints it to a pipe: plain, in UTF-8
    std::string warnings;  // what groff says about the page's source, as lintian asks it
};

// The page at path, laid out so wide that no paragraph is broken or hyphenated.
inline RenderedManual renderManual(const std::filesystem::path& path) {
    const TemporaryFolder folder("quorrel-manual");
    const std::string page = "'" + path.string() + "'";
    const std::string text = (folder.path() / "text").string();
    const std::string warnings = (folder.path() / "warnings").string();
    const std::string command = "export LC_ALL=C.UTF-8 MANWIDTH=1000; man -l " + page + " >'" +
                                text + "' 2>/dev/null && man --warnings -E UTF-8 -l -Tutf8 -Z " +
                                page + " >/dev/null 2>'" + warnings + "'";
    if (std::system(command.c_str()) != 0) {
        return {"", "man could not show " + path.string()};
    }
    return {readWholeFile(text), readWholeFile(warnings)};
}

// text with every run of spaces and line breaks made one space, as filled text reads.
inline std::string collapsedSpaces(const std::string& text) {
    std::string collapsed;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (!space) {
            collapsed += c;
        } else if (!collapsed.empty() && collapsed.back() != ' ') {
            collapsed += ' ';
        }
    }
    while (!collapsed.empty() && collapsed.back() == ' ') {
        collapsed.pop_back();
    }
    return collapsed;
}

}  // namespace quorrel::testing_support
