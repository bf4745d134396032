/*
 * Escapes text and lines for troff and writes the section-1 .TH header that both manual generators
 * start with.
 */
#include "packaging/linux/roff.h"

#include <cctype>

namespace quorrel::packaging {

std::string roffText(std::string_view text) {
    std::string escaped;
    // A leading \& keeps a line that starts with "." or "'" from being read as a request. Only the
    // first character matters, as each call is one line.
    if (text.starts_with('.') || text.starts_with('\'')) {
        escaped = "\\&";
    }
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\e";
                break;
            case '-':
                escaped += "\\-";
                break;
            case '\'':
                escaped += "\\(aq";
                break;
            case '`':
                escaped += "\\(ga";
                break;
            case '^':
                escaped += "\\(ha";
                break;
            case '~':
                escaped += "\\(ti";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string roffLines(std::span<const std::string_view> lines) {
    std::string source;
    for (std::string_view line : lines) {
        // A line that begins with a space would break the filled paragraph.
        while (line.starts_with(' ')) {
            line.remove_prefix(1);
        }
        source += roffText(line) + "\n";
    }
    return source;
}

// The name is upper-cased for .TH, so quorrel-convert becomes QUORREL\-CONVERT after roffText. The
// version is put in quotes after "Quorrel" so that it stays one argument.
std::string manualHeader(std::string_view name, std::string_view date, std::string_view version,
                         std::string_view madeFrom) {
    std::string upper;
    for (const char c : name) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return ".\\\" Generated at build time from " + std::string(madeFrom) +
           ": edit those, not this file.\n"
           ".TH " +
           roffText(upper) + " 1 " + roffText(date) + " \"Quorrel " + roffText(version) +
           "\" \"User Commands\"\n";
}

}  // namespace quorrel::packaging
