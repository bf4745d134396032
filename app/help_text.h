// The usage text of the help box.
#pragma once

#include "text/gbk_text.h"

namespace quorrel::app {

// The usage of the seven modes, a blank line, and four lines about the program: name and
// version, licence, where to report a problem, and the build. Line breaks are CR LF.
GbkText helpText();

}  // namespace quorrel::app
