// The window's conversions as the command line runs them on a stream, in whichever encoding the
// input comes.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/gbk_text.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// One of the window's modes, or its delete-spaces button: a conversion of code page 936 text.
struct WindowConversion {
    // The whole text, as the window converts it.
    GbkText (*convert)(const GbkText& text);
    // The same for a text that comes in pieces, each ending after a whole unit (pinyin: at an
    // even length), appending each piece's result.
    void (*appendConverted)(std::string_view piece, std::string& out);
    // Pinyin reads the text in byte pairs from its first byte, so the form of a line break
    // shifts every pair after it: it must see CR LF, as in the window, and its result holds no
    // line break to give the old form back. Every other conversion reads CR and LF as one-byte
    // units that it neither matches nor writes, so for them the form cannot matter and the
    // conversion of line breaks is left out.
    bool pairsBytes;
};

// The streaming converter that runs conversion on input in encoding: UTF-8 in one pass, code
// page 936 bytes as they are.
std::unique_ptr<StreamingConverter> makeWindowConverter(const WindowConversion& conversion,
                                                        Encoding encoding);

}  // namespace quorrel::cli
