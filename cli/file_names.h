// File names as messages show them.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::cli {

// The name in single quotes, as the shell would take it back. A name with a control character
// (a line break, a tab, an escape) or a single quote takes the shell's $'...' form instead, with
// \n, \r, \t, \\, \' and three-digit octal escapes, so that every message stays one line and a
// terminal never sees the raw control bytes.
std::string quotedFileName(std::string_view name);

}  // namespace quorrel::cli
