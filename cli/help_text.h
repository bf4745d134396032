// What quorrel-convert says about itself: the usage, and the help made from the tables of modes
// and options and a few paragraphs of prose.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorrel::cli {

// A paragraph of the help: its lines, as they are printed.
using Paragraph = std::span<const std::string_view>;

// The help's prose: the synopsis and the description before the list of modes; after the list
// of options, examples, then notes, then the exit status. The manual is made of the same prose.
struct HelpProse {
    std::span<const std::string_view> examples;  // command lines
    std::span<const Paragraph> notes;
    Paragraph exitStatus;
    std::string_view synopsis;  // the program's name and what follows it
    Paragraph description;
};
const HelpProse& helpProse();

std::string usageText();
std::string helpText();

}  // namespace quorrel::cli
