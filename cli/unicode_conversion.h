// A conversion of Unicode text (convert/) as the command line runs it, in whichever encoding the
// input comes.
#pragma once

#include <memory>

#include "text/encoding.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// utf8Converter on input in encoding: UTF-8 as it comes; code page 936 bytes decoded to UTF-8
// before it and encoded again after it.
std::unique_ptr<StreamingConverter> inEncoding(std::unique_ptr<StreamingConverter> utf8Converter,
                                               Encoding encoding);

}  // namespace quorrel::cli
