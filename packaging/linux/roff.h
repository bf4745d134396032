// Writing the manuals' roff: text escaped so that it prints as it reads and copies as it prints.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorrel::packaging {

// One line of text for troff: a backslash, a hyphen, a quote or a leading full stop would
// otherwise be read as an escape, a typographic dash or quote, or a request. Hyphens become
// \- and quotes \(aq, so that a command copied from the page runs.
std::string roffText(std::string_view text);

// Lines of prose as the source of one filled paragraph: each line escaped, on a line of its own.
std::string roffLines(std::span<const std::string_view> lines);

// The header of a manual page in section 1, with the comment that says where it comes from.
std::string manualHeader(std::string_view name, std::string_view date, std::string_view version,
                         std::string_view madeFrom);

}  // namespace quorrel::packaging
