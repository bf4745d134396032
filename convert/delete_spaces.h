// The delete-spaces action: removes every space that stands as a character of its own.
#pragma once

#include "text/gbk_text.h"

namespace quorrel {

// Every 0x20 unit goes, the one after a euro sign too; full-width spaces, tabs and line breaks
// stay.
GbkText deleteSpaces(const GbkText& text);

}  // namespace quorrel
