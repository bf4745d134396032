// The delete-spaces action: removes every space that stands as a character of its own.
#pragma once

#include "text/gbk_text.h"

namespace quorrel {

// Every 0x20 unit goes; full-width spaces, tabs and line breaks stay, and so does a space that a
// euro sign (0x80) takes as its second byte.
GbkText deleteSpaces(const GbkText& text);

}  // namespace quorrel
