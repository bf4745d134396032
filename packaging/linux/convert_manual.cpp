/*
 * Builds the quorrel-convert manual page as roff from cli::commands(), cli::options() and
 * cli::helpProse(). convertManual writes the sections in a fixed order and calls modeEntry once
 * per command and optionEntry once per option. Every text taken from a table goes through roffText
 * or roffLines before it reaches the page. The font escapes and requests around that text are
 * written raw.
 */
#include "packaging/linux/convert_manual.h"

#include <algorithm>
#include <cctype>

#include "cli/help_text.h"
#include "packaging/linux/completion_model.h"
#include "packaging/linux/roff.h"

namespace quorrel::packaging {
namespace {

using cli::Command;
using cli::Option;

// Bold for the program's name and options, italics for the placeholders in capitals:
// "quorrel-convert MODE [OPTION...]" as \fBquorrel\-convert\fR \fIMODE\fR [\fIOPTION\fR...].
std::string synopsisWord(std::string_view word, bool first) {
    // The first word is the program's name and a word starting with a hyphen is an option; both
    // are made bold whole.
    if (first || word.starts_with("-")) {
        return "\\fB" + roffText(word) + "\\fR";
    }
    // lead skips opening brackets, so the capitals of "[OPTION...]" are found after the "[". upper
    // then runs to the end of those capitals.
    const std::size_t lead = word.find_first_not_of('[');
    std::size_t upper = lead;
    while (upper < word.size() && std::isupper(static_cast<unsigned char>(word[upper]))) {
        ++upper;
    }
    // A word of brackets only (lead is npos), or one with fewer than two leading capitals, stays
    // roman, so a lone capital is not italicized. For "[OPTION...]", lead is 1 and upper is 7,
    // giving "[", then italic OPTION, then "...]".
    if (lead == std::string_view::npos || upper - lead < 2) {
        return roffText(word);
    }
    return roffText(word.substr(0, lead)) + "\\fI" + roffText(word.substr(lead, upper - lead)) +
           "\\fR" + roffText(word.substr(upper));
}

std::string synopsisLine(std::string_view synopsis) {
    std::string line;
    // The test is <= size so that the text after the last space is still taken as a word. Each
    // step finds the next space or the end, and start moves one past it.
    for (std::size_t start = 0; start <= synopsis.size();) {
        const std::size_t end = std::min(synopsis.find(' ', start), synopsis.size());
        // Words are rejoined with single spaces. A run of spaces gives empty words, so the number
        // of spaces is kept.
        if (start != 0) {
            line += ' ';
        }
        line += synopsisWord(synopsis.substr(start, end - start), start == 0);
        start = end + 1;
    }
    return line;
}

std::string modeEntry(const Command& command) {
    std::string entry = ".TP\n";
    // Numbered commands are tagged "number, name", both bold; unnumbered ones carry only the name.
    entry += command.number != 0 ? "\\fB" + std::to_string(command.number) + "\\fR, " : "";
    // A break after the tag, which would otherwise run into the summary when it is short.
    entry += "\\fB" + roffText(command.name) + "\\fR\n.br\n";
    entry += roffText(command.summary) + "\n";
    // The example shows the input in single quotes piped into the command by name, then the
    // output, all in an .EX block indented by .RS.
    entry += ".RS\n.EX\n$ printf " + roffText("'" + std::string(command.exampleInput) + "'") +
             " | quorrel\\-convert " + roffText(command.name) + "\n" +
             roffText(command.exampleOutput) + "\n.EE\n.RE\n";
    if (!command.details.empty()) {
        entry += ".IP\n" + roffLines(command.details);
    }
    // This collects, in option table order, the options whose modes name this command, joined by
    // commas.
    std::string own;
    for (const Option& option : cli::options()) {
        for (const std::string_view mode : option.modes) {
            if (mode == command.name) {
                own += (own.empty() ? "" : ", ") + ("\\fB" + roffText(option.name) + "\\fR");
            }
        }
    }
    if (!own.empty()) {
        entry += ".IP\nOptions for this mode: " + own + ".\n";
    }
    return entry;
}

std::string optionEntry(const Option& option) {
    std::string entry = ".TP\n";
    if (!option.shortName.empty()) {
        entry += "\\fB" + roffText(option.shortName) + "\\fR, ";
    }
    entry += "\\fB" + roffText(option.name) + "\\fR";
    if (!option.valueName.empty()) {
        entry += " \\fI" + roffText(option.valueName) + "\\fR";
    }
    entry += "\n" + roffLines(option.help);
    if (!option.values.empty()) {
        std::string values;
        for (const std::string_view value : option.values) {
            values += (values.empty() ? "" : ", ") + ("\\fB" + roffText(value) + "\\fR");
        }
        // The placeholder is repeated in italics, followed by the allowed values in bold.
        entry += ".IP\n\\fI" + roffText(option.valueName) + "\\fR is one of " + values + ".\n";
    }
    if (!option.modes.empty()) {
        std::string modes;
        for (const std::string_view mode : option.modes) {
            modes += (modes.empty() ? "" : ", ") + ("\\fB" + roffText(mode) + "\\fR");
        }
        // The noun follows the count: one mode gives "Only with the mode X.", more give "Only with
        // the modes X, Y.".
        entry += ".IP\nOnly with the mode" + std::string(option.modes.size() > 1 ? "s " : " ") +
                 modes + ".\n";
    }
    return entry;
}

}  // namespace

// Sections are written in the order of a section-1 page: header, NAME, SYNOPSIS, DESCRIPTION,
// MODES, OPTIONS, EXAMPLES, NOTES, EXIT STATUS, SEE ALSO.
std::string convertManual(std::string_view version, std::string_view date) {
    const cli::HelpProse& prose = cli::helpProse();
    std::string page =
        manualHeader("quorrel-convert", date, version,
                     "the command line's tables and help (cli/commands.cpp, cli/command_line.cpp, "
                     "cli/help_text.cpp)");
    page += ".SH NAME\nquorrel\\-convert \\- convert Chinese text in files and pipes\n";
    page += ".SH SYNOPSIS\n" + synopsisLine(prose.synopsis) + "\n";
    for (const Option& option : cli::options()) {
        // Each option that stands alone gets its own synopsis line after a .br, written in bold
        // with the program's name.
        if (standsAlone(option)) {
            page += ".br\n\\fBquorrel\\-convert " + roffText(option.name) + "\\fR\n";
        }
    }
    page += ".SH DESCRIPTION\n" + roffLines(prose.description);
    page += ".SH MODES\n";
    for (const Command& command : cli::commands()) {
        page += modeEntry(command);
    }
    page += ".SH OPTIONS\n";
    for (const Option& option : cli::options()) {
        page += optionEntry(option);
    }
    page += ".SH EXAMPLES\n.EX\n";
    for (const std::string_view example : prose.examples) {
        page += "$ " + roffText(example) + "\n";
    }
    page += ".EE\n.SH NOTES\n";
    // Notes are separated by .PP, so the first follows .SH NOTES with no paragraph break of its
    // own.
    for (std::size_t i = 0; i < prose.notes.size(); ++i) {
        page += (i == 0 ? "" : ".PP\n") + roffLines(prose.notes[i]);
    }
    page += ".SH EXIT STATUS\n" + roffLines(prose.exitStatus);
    page += ".SH SEE ALSO\n.BR quorrel (1),\n.BR iconv (1)\n";
    return page;
}

}  // namespace quorrel::packaging
