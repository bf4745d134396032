/*
 * Quotes a file name for messages in shell syntax: plain single quotes when it has no quote or
 * control byte, else the $'…' form with escapes.
 */
#include "cli/file_names.h"

#include <algorithm>

namespace quorrel::cli {
namespace {

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

std::string quotedFileName(std::string_view name) {
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\'' || isControl(static_cast<unsigned char>(c));
    });
    if (plain) {
        return "'" + std::string(name) + "'";
    }
    // In the $'…' form a backslash starts an escape, so each one in the name is doubled.
    std::string quoted = "$'";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\'':
                quoted += "\\'";
                break;
            default:
                // Other control bytes become a backslash and three octal digits: 0x1B gives \033
                // and 0x7F gives \177.
                if (isControl(byte)) {
                    quoted += '\\';
                    quoted += static_cast<char>('0' + (byte >> 6));
                    quoted += static_cast<char>('0' + (byte >> 3 & 7));
                    quoted += static_cast<char>('0' + (byte & 7));
                } else {
                    // Bytes from 0x80 up pass through unchanged, so UTF-8 names stay readable.
                    quoted += c;
                }
        }
    }
    return quoted + "'";
}

}  // namespace quorrel::cli
