// The shell completions of quorrel-convert, made from its tables of modes and options: modes by
// number and name first, then options (those that go with the mode given, or all while none is),
// the fixed values of an option such as --encoding, and file names after the mode and after an
// option that takes a FILE.
#pragma once

#include <string>

namespace quorrel::packaging {

// For /usr/share/bash-completion/completions/quorrel-convert.
std::string bashCompletion();
// For /usr/share/zsh/vendor-completions/_quorrel-convert.
std::string zshCompletion();
// For /usr/share/fish/vendor_completions.d/quorrel-convert.fish.
std::string fishCompletion();

}  // namespace quorrel::packaging
