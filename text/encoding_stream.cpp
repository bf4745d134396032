#include "text/encoding_stream.h"

#include "text/internal/encoding_steps.h"
#include "text/internal/utf8_blocks.h"

namespace quorrel {
namespace {

using utf::isContinuation;

// Where the sequence that holds the byte before end begins, if it goes on past end; else end.
// Unlike wholeUtf8Length, every byte from C0 up counts as a lead, those that lead nothing
// included: the sixteen-byte blocks leave such a byte unjudged at their end, so the plain scan
// must start at it.
std::size_t sequenceStart(const unsigned char* in, std::size_t end) {
    for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
        const unsigned char byte = in[end - back];
        if (!isContinuation(byte)) {
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? end - back : end;
        }
    }
    return end;
}

}  // namespace

std::size_t wholeUtf8Length(std::string_view utf8) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // The last byte that is not a continuation byte, within a sequence's length of the end.
    for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
        const unsigned char byte = in[n - back];
        if (!isContinuation(byte)) {
            // Bytes that lead no well-formed sequence (C0, C1, F5-FF) fail where they are.
            const std::size_t needed = byte >= 0xF5   ? 1
                                       : byte >= 0xF0 ? 4
                                       : byte >= 0xE0 ? 3
                                       : byte >= 0xC2 ? 2
                                                      : 1;
            return needed > back ? n - back : n;
        }
    }
    return n;
}

void checkUtf8(std::string_view utf8, std::uint64_t firstOffset) {
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // Valid text, the common case, passes sixteen bytes at a time; the plain scan takes the rest,
    // from the start of the sequence that the blocks cut, or everything when they hold an error,
    // to find where it is.
    std::size_t i = 0;
    if (n >= 16 && detail::blocksAreUtf8WithoutNul(in, n / 16)) {
        i = sequenceStart(in, n / 16 * 16);
    }
    while (i < n) {
        if (n - i >= 8 && utf::isAsciiWithoutNul(utf::loadWord(in + i))) {
            i += 8;
        } else if (n - i >= 4 && utf::threeByteScalar(in + i) != 0) {
            i += 3;
        } else {
            i += detail::checkedScalar(in, i, n, firstOffset).length;
        }
    }
}

char* writeGbkBytes(std::string_view utf8, char* out, std::uint64_t firstOffset) {
    const EncodedChar* bmp = detail::gbkCodeTables().bmpToBytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        out = detail::encodeCharacter(bmp, in, n, i, out, firstOffset);
    }
    return out;
}

char* writeUtf8(std::string_view gbk, char* out) {
    const detail::GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    for (std::size_t i = 0; i < n;) {
        out = detail::decodeCharacter(tables, in, n, i, out);
    }
    return out;
}

namespace {

// Whether the bytes at p, all that is left of a piece, may begin a character that the next piece
// completes: a lone lead byte, or a shortened GB18030 four-byte sequence.
bool mayContinue(const unsigned char* p, std::size_t left) {
    const auto isLead = [](unsigned char byte) { return gbk::beginsTwoByteUnit(byte); };
    const auto isDigit = [](unsigned char byte) { return byte >= 0x30 && byte <= 0x39; };
    return left < 4 && isLead(p[0]) && (left < 2 || isDigit(p[1])) && (left < 3 || isLead(p[2]));
}

}  // namespace

void GbkToUtf8::convert(std::string_view piece, bool last, std::string& out) {
    const std::string_view bytes = tail_.join(piece);
    const detail::GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const std::size_t start = out.size();
    out.resize(start + 3 * n);
    char* end = out.data() + start;
    std::size_t i = 0;
    // Four bytes or more are left: no character reaches past them.
    while (n - i >= 4) {
        end = detail::decodeCharacter(tables, in, n, i, end);
    }
    while (i < n && (last || !mayContinue(in + i, n - i))) {
        end = detail::decodeCharacter(tables, in, n, i, end);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    tail_.hold(bytes.substr(i));
}

void Utf8ToGbk::convert(std::string_view piece, bool /*last*/, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * piece.size());
    const char* end = writeGbkBytes(piece, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace quorrel
