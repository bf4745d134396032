// The delete-spaces action: removes every space that stands as a character of its own.
#pragma once

#include <string>
#include <string_view>

#include "text/gbk_text.h"

namespace quorrel {

// Every 0x20 unit goes, the one after a euro sign too; full-width spaces, tabs and line breaks
// stay. A lead byte without a partner at the end goes too. The same bytes as replacing " " with
// nothing through replaceSubtext, which the tests hold it to, in one pass that copies the runs
// between spaces.
GbkText deleteSpaces(const GbkText& text);

// The same for a text that comes in pieces, appending each piece's result to out; pieces cut
// after whole units give the whole text's result.
void appendWithoutSpaces(std::string_view units, std::string& out);

}  // namespace quorrel
