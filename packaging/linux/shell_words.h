// Words for the shell scripts the build writes: quoted, and joined into lists and patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorrel::packaging {

// text in single quotes, for bash, zsh and fish alike; a quote inside is closed, escaped and
// reopened for bash and zsh ('\''), escaped for fish (\').
std::string singleQuoted(std::string_view text);
std::string fishQuoted(std::string_view text);

// The words separated by separator, each passed through quote.
template <typename Quote>
std::string joined(const std::vector<std::string>& words, std::string_view separator, Quote quote) {
    std::string list;
    for (const std::string& word : words) {
        list += (list.empty() ? "" : std::string(separator)) + quote(word);
    }
    return list;
}

}  // namespace quorrel::packaging
