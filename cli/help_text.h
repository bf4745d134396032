// What quorrel-convert says about itself: the usage, and the help made from the tables of modes
// and options and a few paragraphs of prose.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorrel::cli {

// A paragraph of the help: its lines, as they are printed.
using Paragraph = std::span<const std::string_view>;

// The help's prose after the list of options: examples, then notes, then the exit status.
struct HelpProse {
    std::span<const std::string_view> examples;  // command lines
    std::span<const Paragraph> notes;
    Paragraph exitStatus;
};
const HelpProse& helpProse();

std::string usageText();
std::string helpText();

}  // namespace quorrel::cli
