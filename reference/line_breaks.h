// The reference for line breaks in whole texts: inside a GbkText a line break is a CR LF pair, as
// in a Windows edit box, whatever form it had outside. The command line's whole-text definition
// (reference/convert_bytes.h) turns a text's breaks into CR LF and back with these; the program
// itself streams, through CrLfLineBreaks (text/line_breaks.h).
#pragma once

#include <vector>

#include "text/gbk_text.h"

namespace quorrel::reference {

// The forms of a text's line breaks, in order: true for a bare LF, false for CR LF.
using LineBreakForms = std::vector<bool>;

// Every bare LF becomes CR LF. When forms is given, it receives the form each break had.
// All three take the text by value and work in its own buffer: a text passed with std::move is
// changed without a copy, one that needs no change passes through untouched.
GbkText toCrLfLineBreaks(GbkText text, LineBreakForms* forms = nullptr);

// Every CR LF pair becomes a bare LF.
GbkText toLfLineBreaks(GbkText text);

// Gives the i-th CR LF pair of text the i-th form of forms; pairs beyond the record stay CR LF.
// Undoes toCrLfLineBreaks after any conversion that keeps line breaks in order.
GbkText restoreLineBreaks(GbkText text, const LineBreakForms& forms);

}  // namespace quorrel::reference
