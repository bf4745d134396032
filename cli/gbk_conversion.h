// The window's conversions on code page 936 input (--encoding gbk): the bytes go through the
// window's own converters as they are.
//
// Held to the window's whole-text conversion by tests/streaming_conversion_test.cpp and the
// convert_bytes fuzzer.
#pragma once

#include <string>
#include <string_view>

#include "cli/window_conversions.h"
#include "text/line_breaks.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// Every conversion but pinyin: each piece, whole units, through the window's converter.
class GbkUnitConversion final : public StreamingConverter {
  public:
    explicit GbkUnitConversion(const WindowConversion& conversion) : conversion_(conversion) {}
    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    const WindowConversion& conversion_;
};

// Pinyin: line breaks as CR LF, then pairs of bytes from the start of the text; a byte left
// over waits for the next piece, and is dropped after the last, as textToPinyin drops it.
class GbkPinyin final : public StreamingConverter {
  public:
    explicit GbkPinyin(const WindowConversion& conversion) : conversion_(conversion) {}
    void convert(std::string_view piece, bool last, std::string& out) override;

  private:
    const WindowConversion& conversion_;
    CrLfLineBreaks lineBreaks_;
    std::string pairs_;  // the piece with CR LF line breaks, after the byte left over
};

}  // namespace quorrel::cli
