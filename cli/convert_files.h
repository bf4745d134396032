// The work of quorrel-convert once its arguments are read: every input converted in turn.
#pragma once

#include "cli/command_line.h"

namespace quorrel::cli {

// Converts each input of the request in pieces, to standard output, to -o's file or in place.
// An input that cannot be converted is named on standard error and the others go on; a failed
// write to standard output ends the run. Returns the exit status: 1 after any failure, else 0.
int convertFiles(const ConvertRequest& request);

}  // namespace quorrel::cli
