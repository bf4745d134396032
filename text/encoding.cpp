/*
 * Converts whole texts between Unicode and GbkText. Each conversion sizes one LargeOutputWriter up
 * front and drives it with two lambdas sharing an index i: one tells whether input remains, the
 * other writes a single character at the output pointer, advances i and returns where writing
 * stopped. The per-character work comes from the detail steps, using the tables gbkCodeTables
 * builds once. Decoding to UTF-8 first measures the leading ASCII run and copies it unchanged, or
 * returns an all-ASCII rvalue text's bytes outright.
 */
#include "text/encoding.h"

#include "text/internal/encoding_steps.h"
#include "text/internal/large_output_writer.h"

namespace quorrel {

using detail::GbkCodeTables;
using detail::LargeOutputWriter;

// The message follows the kind; offset is stored for offset().
EncodingError::EncodingError(Kind kind, std::size_t offset)
    : std::runtime_error(kind == Kind::InvalidUtf8 ? "invalid UTF-8" : "NUL character"),
      kind_(kind),
      offset_(offset) {}

GbkText toGbkText(std::string_view utf8) {
    const EncodedChar* bmp = detail::gbkCodeTables().bmpToBytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    // No character takes more than twice its UTF-8 length.
    LargeOutputWriter<std::string> writer(n * 2);
    std::size_t i = 0;
    // encodeCharacter moves i past one UTF-8 character; the final 0 is the offset that error
    // offsets count from, since this text starts the input.
    writer.write([&] { return i < n; },
                 [&](char* out) { return detail::encodeCharacter(bmp, in, n, i, out, 0); });
    return detail::assembledText(std::move(writer).finish());
}

GbkText toGbkText(std::u16string_view utf16) {
    const EncodedChar* bmp = detail::gbkCodeTables().bmpToBytes.data();
    const char16_t* in = utf16.data();
    const std::size_t n = utf16.size();
    // One code unit can need four bytes: a BMP character that code page 936 lacks gets a GB18030
    // four-byte sequence.
    LargeOutputWriter<std::string> writer(n * 4);
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char* out) {
                     // i has already moved past the unit, so the offending unit's offset is i - 1.
                     char32_t cp = in[i++];
                     if (cp == 0) {
                         throw EncodingError(EncodingError::Kind::NulCharacter, i - 1);
                     }
                     // A lead surrogate joins the next unit only if that unit exists and is a
                     // trail surrogate; otherwise it is encoded alone.
                     if (utf::isLeadSurrogate(cp) && i < n && utf::isTrailSurrogate(in[i])) {
                         cp = utf::combineSurrogates(cp, in[i++]);
                     }
                     // An unpaired surrogate keeps its place; its bytes are those of U+FFFD.
                     return detail::putEncoded(out, detail::encodedScalar(bmp, cp));
                 });
    return detail::assembledText(std::move(writer).finish());
}

namespace {

// How many bytes from the start of text are ASCII.
std::size_t asciiPrefixLength(std::string_view text) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    // Eight bytes are tested per word load, then the rest byte by byte; for "abc中" the word loop
    // is skipped (6 bytes) and the result is 3.
    while (text.size() - i >= 8 && utf::isAsciiWord(utf::loadWord(in + i))) {
        i += 8;
    }
    while (i < text.size() && in[i] < 0x80) {
        ++i;
    }
    return i;
}

// Decodes text whose first asciiPrefix bytes are known to be ASCII.
std::string toUtf8After(const GbkText& text, std::size_t asciiPrefix) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    // Chinese text grows by half; ASCII stays; the rare rest grows on demand.
    LargeOutputWriter<std::string> writer(n + n / 2);
    // Those bytes are already their own UTF-8, so decoding begins at asciiPrefix.
    writer.append(text.bytes().data(), asciiPrefix);
    std::size_t i = asciiPrefix;
    writer.write([&] { return i < n; },
                 [&](char* out) { return detail::decodeCharacter(tables, in, n, i, out); });
    return std::move(writer).finish();
}

}  // namespace

std::string toUtf8(const GbkText& text) {
    return toUtf8After(text, asciiPrefixLength(text.bytes()));
}

std::string toUtf8(GbkText&& text) {
    const std::size_t asciiPrefix = asciiPrefixLength(text.bytes());
    if (asciiPrefix == text.size()) {
        return std::move(text).takeBytes();  // ASCII is its own UTF-8
    }
    // The ASCII prefix measured above is reused rather than scanned again.
    return toUtf8After(text, asciiPrefix);
}

std::u16string toUtf16(const GbkText& text) {
    const GbkCodeTables& tables = detail::gbkCodeTables();
    const auto* in = reinterpret_cast<const unsigned char*>(text.bytes().data());
    const std::size_t n = text.size();
    // n units are enough: an ASCII byte or a two-byte code gives one unit, a four-byte sequence at
    // most two.
    LargeOutputWriter<std::u16string> writer(n);
    std::size_t i = 0;
    writer.write([&] { return i < n; },
                 [&](char16_t* out) {
                     // ASCII bytes skip the table lookup.
                     if (in[i] < 0x80) {
                         *out = in[i++];
                         return out + 1;
                     }
                     // decodeNonAscii is given the remaining length so it cannot read past the
                     // end, and it reports how many bytes it consumed.
                     const detail::Decoded decoded = detail::decodeNonAscii(tables, in + i, n - i);
                     i += decoded.length;
                     return utf::putUtf16(out, decoded.cp);
                 });
    return std::move(writer).finish();
}

}  // namespace quorrel
