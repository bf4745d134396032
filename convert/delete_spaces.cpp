/*
 * Removes 0x20 units from GBK text by copying the runs between them, for a whole text or for
 * streamed pieces.
 */
#include "convert/delete_spaces.h"

#include "text/gbk_units.h"
#include "text/internal/large_output_writer.h"

namespace quorrel {

void appendWithoutSpaces(std::string_view units, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(units.data());
    const std::size_t n = units.size();
    std::size_t copied = 0;  // bytes before this are in out or deleted
    std::size_t pos = 0;
    while (pos < n) {
        const unsigned char byte = bytes[pos];
        if (byte == ' ') {
            out.append(units.substr(copied, pos - copied));
            copied = ++pos;
        } else if (!gbk::beginsTwoByteUnit(byte)) {
            ++pos;
        } else if (pos + 1 < n) {
            pos += 2;
        } else {
            break;  // a lead byte without a partner is dropped
        }
    }
    // Flushes the run since the last space; after the break, pos stops before the lone lead byte,
    // which is how that byte is left out.
    out.append(units.substr(copied, pos - copied));
}

GbkText deleteSpaces(const GbkText& text) {
    std::string out;
    detail::reserveLargeOutput(out, text.size());
    appendWithoutSpaces(text.bytes(), out);
    return detail::assembledText(std::move(out));
}

}  // namespace quorrel
