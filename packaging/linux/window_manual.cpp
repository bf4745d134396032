/*
 * Fills the window manual's template. windowManual puts the generated .TH header first, then
 * copies the template, replacing each @NAME@ with what placeholderValue makes of it. MODES joins
 * each numbered mode's help box paragraph, found by its radio button label, with that mode's
 * example and command line. TAB_ORDER lists the controls in tab order, and CONTROL:name gives a
 * control's text. An unknown placeholder, a missing control, mode or help paragraph, or an
 * unclosed @ throws std::runtime_error.
 */
#include "packaging/linux/window_manual.h"

#include <stdexcept>
#include <vector>

#include "app/help_text.h"
#include "app/main_window_definition.h"
#include "cli/commands.h"
#include "packaging/linux/roff.h"
#include "text/encoding.h"

namespace quorrel::packaging {
namespace {

using app::ControlDefinition;

// The help box's paragraphs (its text split at blank lines), each as its lines.
std::vector<std::vector<std::string>> helpBoxParagraphs() {
    // The help text is converted to UTF-8 and split at CRLF.
    const std::string text = toUtf8(app::helpText());
    // This starts with one empty paragraph, and each empty line opens a new one. Consecutive blank
    // lines leave empty paragraphs, which helpBoxLine passes over because it needs at least two
    // lines.
    std::vector<std::vector<std::string>> paragraphs(1);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.empty()) {
            paragraphs.emplace_back();
        } else {
            paragraphs.back().push_back(line);
        }
        // start steps past the CRLF. For "A\r\nB\r\n\r\nC" this gives {A, B} and then {C}, and
        // start ends at 11, past the size of 9, which ends the loop.
        start = end + 2;
    }
    return paragraphs;
}

// What the help box says about the mode whose radio button reads label: the lines after it.
std::string helpBoxLine(const std::string& label) {
    for (const std::vector<std::string>& paragraph : helpBoxParagraphs()) {
        // A mode's paragraph starts with exactly its radio button's label; the lines after it are
        // the description.
        if (paragraph.size() >= 2 && paragraph.front() == label) {
            std::string rest;
            for (std::size_t i = 1; i < paragraph.size(); ++i) {
                rest += roffText(paragraph[i]) + "\n";
            }
            return rest;
        }
    }
    throw std::runtime_error("the help box does not describe the mode " + label);
}

std::string modeEntries() {
    std::string entries;
    // Modes 1 to kModeCount are cast to ConversionMode, and each must also be a command under the
    // same number.
    for (int number = 1; number <= kModeCount; ++number) {
        const auto mode = static_cast<ConversionMode>(number);
        const std::string label(app::controlDefinition(app::radioButtonOf(mode)).text);
        const cli::Command* command = cli::findCommand(std::to_string(number));
        if (command == nullptr) {
            throw std::runtime_error("quorrel-convert has no mode " + std::to_string(number));
        }
        // The label is the bold tag, followed by the help lines, then the example "input →
        // output", then both command-line spellings.
        entries += ".TP\n.B " + roffText(label) + "\n" + helpBoxLine(label);
        entries += ".br\n" + roffText(command->exampleInput) + " \\(-> " +
                   roffText(command->exampleOutput) + "\n";
        entries += ".br\nOn the command line: \\fBquorrel\\-convert " + std::to_string(number) +
                   "\\fR or \\fBquorrel\\-convert " + roffText(command->name) + "\\fR.\n";
    }
    return entries;
}

std::string controlName(const ControlDefinition& control) {
    // The two text boxes are named in words instead of by their text.
    if (control.id == app::ControlId::InputBox) {
        return "the input box";
    }
    if (control.id == app::ControlId::OutputBox) {
        return "the output box";
    }
    return "\\fB" + roffText(control.text) + "\\fR";
}

std::string tabOrderList() {
    std::string list;
    for (const app::ControlId id : app::tabOrder()) {
        list += (list.empty() ? "" : ", ") + controlName(app::controlDefinition(id));
    }
    return list;
}

std::string controlText(std::string_view objectName) {
    for (const ControlDefinition& control : app::mainWindowControls()) {
        if (control.name == objectName) {
            return roffText(control.text);
        }
    }
    throw std::runtime_error("the window has no control named " + std::string(objectName));
}

std::string placeholderValue(std::string_view name) {
    // "CONTROL:" is eight characters long; what follows is the control's object name.
    if (name.starts_with("CONTROL:")) {
        return controlText(name.substr(8));
    }
    if (name == "TITLE") {
        return roffText(app::kProgramTitle);
    }
    if (name == "MODES") {
        return modeEntries();
    }
    if (name == "TAB_ORDER") {
        return tabOrderList();
    }
    throw std::runtime_error("unknown placeholder @" + std::string(name) + "@");
}

}  // namespace

std::string windowManual(std::string_view templateText, std::string_view version,
                         std::string_view date) {
    std::string page = manualHeader("quorrel", date, version,
                                    "packaging/linux/quorrel.1.in and the window's definition "
                                    "and help text (app/main_window_definition.cpp, "
                                    "app/help_text.cpp)");
    std::size_t start = 0;
    while (true) {
        const std::size_t open = templateText.find('@', start);
        if (open == std::string_view::npos) {
            page += templateText.substr(start);
            break;
        }
        // Text between two @ is always read as a name and names cannot nest, so a lone @ in the
        // template throws unless it pairs with another @ into a known name.
        const std::size_t close = templateText.find('@', open + 1);
        if (close == std::string_view::npos) {
            throw std::runtime_error("an unclosed @ in the template");
        }
        page += templateText.substr(start, open - start);
        std::string value = placeholderValue(templateText.substr(open + 1, close - open - 1));
        // A placeholder alone on its line stands for whole lines: drop its own line break.
        if (value.ends_with('\n') && templateText.substr(close + 1).starts_with('\n')) {
            value.pop_back();
        }
        page += value;
        start = close + 1;
    }
    return page;
}

}  // namespace quorrel::packaging
