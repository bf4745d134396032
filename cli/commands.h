// What quorrel-convert can do: the window's seven modes and its delete-spaces button.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "text/gbk_text.h"

namespace quorrel::cli {

struct Command {
    int number;  // the window's mode number; 0 for delete-spaces
    std::string_view name;
    std::string_view summary;
    std::string_view exampleInput;   // UTF-8
    std::string_view exampleOutput;  // UTF-8
    GbkText (*convert)(const GbkText&);
    // The same conversion for a text that comes in pieces, appending each piece's result.
    void (*appendConverted)(std::string_view piece, std::string& out);
    // Pinyin pairs bytes from the start of the text, so a line break's form shifts every unit
    // after it: it must see CR LF, as in the window; its pieces must have even lengths; and its
    // result has no line breaks left to give their form back. The other commands read CR and LF
    // as one-byte units that they neither match nor write, so the form cannot change their
    // result and the conversion of line breaks is skipped for them; they convert unit by unit,
    // and any piece that ends after a whole unit will do.
    bool needsCrLfLineBreaks;
};

std::span<const Command> commands();

// By mode number ("1" to "7") or by name; nullptr when nothing matches.
const Command* findCommand(std::string_view numberOrName);

}  // namespace quorrel::cli
