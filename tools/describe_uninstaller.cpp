// Gives the uninstaller that makensis writes a description of its own. It is written from the
// installer's executable and carries the installer's version resource; this replaces the text
// of the description there, in UTF-16 as resources keep it, by another of the same length, so
// that nothing else in the file moves, and writes NSIS's checksum of the file again, which
// covers the resources: without it the uninstaller refuses to run.
//
//   describe_uninstaller <file> <description> <replacement>        (texts in UTF-8)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf.h"
#include "tools/tool_support.h"

namespace {

using quorrel::tools::ToolError;

// The UTF-16LE bytes of a UTF-8 text.
std::string utf16(std::string_view utf8) {
    std::string bytes;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    for (std::size_t i = 0; i < utf8.size();) {
        const quorrel::utf::Utf8Sequence sequence =
            quorrel::utf::decodeUtf8(in + i, utf8.size() - i);
        if (sequence.cp == quorrel::utf::kInvalidSequence) {
            throw ToolError("'" + std::string(utf8) + "' is not UTF-8");
        }
        char16_t units[2];
        const char16_t* end = quorrel::utf::putUtf16(units, sequence.cp);
        for (const char16_t* unit = units; unit != end; ++unit) {
            bytes += static_cast<char>(*unit & 0xFF);
            bytes += static_cast<char>(*unit >> 8);
        }
        i += sequence.length;
    }
    return bytes;
}

// The CRC-32 of zlib and PNG, which NSIS uses.
std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> kTable = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[n] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t readWord(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// NSIS keeps, after its executable part, a header that gives the length of everything from the
// header on; the last four bytes of that are the CRC-32 of the file from byte 512 (past the
// headers that code signing changes) up to them.
void writeNsisChecksum(std::string& content) {
    constexpr std::string_view kSignature = "\xEF\xBE\xAD\xDENullsoftInst";
    constexpr std::size_t kUnchecked = 512;
    const std::size_t signature = content.find(kSignature);
    if (signature == std::string::npos || signature < 4 || signature + 20 > content.size()) {
        throw ToolError("no NSIS header");
    }
    const std::size_t header = signature - 4;
    const std::size_t end = header + readWord(content, header + 24);
    if (end > content.size() || end < kUnchecked + 4) {
        throw ToolError("the NSIS header gives a length past the file's end");
    }
    std::uint32_t crc = crc32(std::string_view(content).substr(kUnchecked, end - 4 - kUnchecked));
    for (std::size_t i = end - 4; i < end; ++i, crc >>= 8) {
        content[i] = static_cast<char>(crc & 0xFF);
    }
}

void describe(const std::string& path, std::string_view text, std::string_view replacement) {
    const std::string from = utf16(text);
    const std::string to = utf16(replacement);
    if (from.size() != to.size() || from.empty()) {
        throw ToolError("'" + std::string(replacement) + "' is not as long as '" +
                        std::string(text) + "'");
    }
    std::string content = quorrel::tools::readFile(path);
    const std::size_t at = content.find(from);
    if (at == std::string::npos || content.find(from, at + 1) != std::string::npos) {
        throw ToolError(path + ": '" + std::string(text) + "' is not there exactly once");
    }
    content.replace(at, to.size(), to);
    writeNsisChecksum(content);
    quorrel::tools::writeFile(path, content);
}

}  // namespace

int main(int argc, char** argv) {
    return quorrel::tools::runTool(
        argc, argv, 3, "describe_uninstaller <file> <description> <replacement>",
        [](char** arguments) { describe(arguments[0], arguments[1], arguments[2]); });
}
