// Conversion by words between simplified and traditional Chinese and their regional standards:
// OpenCC's configurations (convert/phrase_chains.h) as streaming converters of UTF-8.
#pragma once

#include <memory>
#include <string_view>

#include "convert/word_segmentation.h"
#include "text/streaming_converter.h"

namespace quorrel {

// The conversion of OpenCC's configuration name ("s2t", "tw2sp", …), or nullptr when there is
// none. With keepCp936, a character that a word becomes but code page 936 lacks is left as it
// was (see DictionaryPassOptions). rule is segmentWords' unless a measurement asks for another.
std::unique_ptr<StreamingConverter> makePhraseConversion(std::string_view name,
                                                         bool keepCp936 = false,
                                                         SegmentationRule rule = kSegmentationRule);

}  // namespace quorrel
