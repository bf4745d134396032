/*
 * Builds the streaming converter for a named phrase chain: one DictionaryPass per dictionary of
 * the chain, run in the chain's order inside a ConverterChain, or nullptr when no chain has that
 * name.
 */
#include "convert/phrase_conversion.h"

#include <vector>

#include "convert/dictionary_pass.h"
#include "convert/phrase_chains.h"

namespace quorrel {

std::unique_ptr<StreamingConverter> makePhraseConversion(std::string_view name, bool keepCp936,
                                                         SegmentationRule rule) {
    for (const PhraseChain& chain : phraseChains()) {
        if (chain.name != name) {
            continue;
        }
        std::vector<std::unique_ptr<StreamingConverter>> passes;
        for (std::size_t i = 0; i < chain.passes.size(); ++i) {
            // Only the last pass removes the NUL segment marks, so every earlier pass still sees
            // the boundaries.
            const bool last = i + 1 == chain.passes.size();
            passes.push_back(std::make_unique<DictionaryPass>(
                *chain.passes[i],
                DictionaryPassOptions{chain.marksSegments && last, keepCp936, rule}));
        }
        return std::make_unique<ConverterChain>(std::move(passes));
    }
    return nullptr;
}

}  // namespace quorrel
