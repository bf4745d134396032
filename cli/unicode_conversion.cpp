/*
 * Wraps a converter written for UTF-8 so that it runs on input in another encoding, and returns it
 * unchanged for UTF-8.
 */
#include "cli/unicode_conversion.h"

#include <vector>

#include "text/encoding_stream.h"

namespace quorrel::cli {

std::unique_ptr<StreamingConverter> inEncoding(std::unique_ptr<StreamingConverter> utf8Converter,
                                               Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        return utf8Converter;
    }
    // In this order: code page 936 bytes decoded to UTF-8, converted, then encoded back.
    std::vector<std::unique_ptr<StreamingConverter>> steps;
    steps.push_back(std::make_unique<GbkToUtf8>());
    steps.push_back(std::move(utf8Converter));
    steps.push_back(std::make_unique<Utf8ToGbk>());
    return std::make_unique<ConverterChain>(std::move(steps));
}

}  // namespace quorrel::cli
