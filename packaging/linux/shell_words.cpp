/*
 * Quotes a word for the generated shell scripts, either in bash and zsh's form or in fish's.
 */
#include "packaging/linux/shell_words.h"

namespace quorrel::packaging {

std::string singleQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Inside fish's single quotes a backslash also escapes, so backslashes get a backslash as well as
// quotes do.
std::string fishQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace quorrel::packaging
