// quorrel-convert(1), made from the command line's tables of modes and options and its help's
// prose: every mode with its example, every option, the notes and the exit status.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::packaging {

std::string convertManual(std::string_view version, std::string_view date);

}  // namespace quorrel::packaging
