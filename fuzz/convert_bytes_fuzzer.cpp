// quorrel-convert's byte pipeline on arbitrary input: it returns or throws one of the exceptions
// it documents, and only for input it cannot take (or, from a converter that may refuse input,
// ConversionRefused); valid UTF-8 comes out as valid UTF-8; and the
// streaming pipeline, fed the input in small pieces, gives the same bytes or the same error as
// the whole-text definition (reference/convert_bytes.h) or, for commands that are no conversion
// of the window's, as the input given in one piece.
//
// Input: a byte that picks the command (its value modulo the number of commands), the encoding
// (its bit 3: 0 UTF-8, 1 GBK) and the size of the streamed pieces (its high four bits plus one);
// then the file's bytes. fuzz/make_seeds.sh picks the byte for a command by its place in the
// table. The modes that convert by words with --phrases (t2s, s2t, pinyin) run that way too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/streaming_conversion.h"
#include "fuzz/fuzz_support.h"
#include "reference/convert_bytes.h"
#include "text/encoding.h"
#include "text/gbk_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorrel;
    using namespace quorrel::fuzzing;
    if (size == 0) {
        return 0;
    }
    const auto commands = cli::commands();
    const cli::Command& command = commands[data[0] % commands.size()];
    const Encoding encoding = (data[0] & 8) != 0 ? Encoding::Gbk : Encoding::Utf8;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool hasNul = input.find('\0') != std::string::npos;
    const bool takable = encoding == Encoding::Utf8 ? isValidUtf8WithoutNul(input) : !hasNul;

    const std::size_t pieceSize = (data[0] >> 4) + 1u;

    // The window's conversions have a whole-text definition; the others are held to themselves
    // given the input in one piece.
    const auto whole = [&] {
        return command.window != nullptr
                   ? reference::convertBytes(input, *command.window, encoding)
                   : cli::convertInPieces(input, command, {encoding}, input.size() + 1);
    };
    std::string output;
    try {
        output = whole();
    } catch (const EncodingError& error) {
        require(encoding == Encoding::Utf8 && !takable,
                "EncodingError only for UTF-8 input that is invalid or holds U+0000");
        try {
            cli::convertInPieces(input, command, {encoding}, pieceSize);
            require(false, "the stream refuses what the whole text refuses");
        } catch (const EncodingError& streamed) {
            require(streamed.kind() == error.kind() && streamed.offset() == error.offset(),
                    "the stream fails with the same error at the same offset");
        }
        return 0;
    } catch (const EmbeddedNulError& error) {
        require(encoding == Encoding::Gbk && hasNul,
                "EmbeddedNulError only for GBK input with a NUL byte");
        try {
            cli::convertInPieces(input, command, {encoding}, pieceSize);
            require(false, "the stream refuses what the whole text refuses");
        } catch (const EmbeddedNulError& streamed) {
            require(streamed.offset() == error.offset(), "the stream names the same NUL");
        }
        return 0;
    } catch (const ConversionRefused& error) {
        require(command.makeConverter({encoding})->mayRefuse(),
                "ConversionRefused only from a converter that says it may refuse");
        try {
            cli::convertInPieces(input, command, {encoding}, pieceSize);
            require(false, "the stream refuses what the whole text refuses");
        } catch (const ConversionRefused& streamed) {
            require(std::string_view(streamed.what()) == error.what(),
                    "the stream refuses with the same message");
        }
        return 0;
    }
    require(cli::convertInPieces(input, command, {encoding}, pieceSize) == output,
            "the stream gives the whole text's result");
    if (command.name == "t2s" || command.name == "s2t" || command.name == "pinyin") {
        // The same mode with --phrases, held to itself in one piece; pinyin's style is the piece
        // size's nibble modulo the number of styles, with heteronyms from 8 on.
        cli::ConvertSettings phrases;
        phrases.encoding = encoding;
        phrases.phrases = true;
        phrases.pinyinStyle = static_cast<PinyinStyle>((data[0] >> 4) % kPinyinStyleCount);
        phrases.heteronyms = command.name == "pinyin" && (data[0] >> 4) >= 8;
        require(cli::convertInPieces(input, command, phrases, pieceSize) ==
                    cli::convertInPieces(input, command, phrases, input.size() + 1),
                "a conversion by words in pieces gives the whole text's result");
    }
    require(takable, "input that cannot be taken is refused");
    require(output.find('\0') == std::string::npos, "the result holds no NUL");
    if (encoding == Encoding::Utf8) {
        require(isValidUtf8WithoutNul(output), "valid UTF-8 comes out as valid UTF-8");
    }
    return 0;
}
