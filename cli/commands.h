// What quorrel-convert can do: the window's seven modes and its delete-spaces button, and the
// conversions of numbers, each as a streaming converter made for the run's settings.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "cli/window_conversions.h"
#include "convert/pinyin_style.h"
#include "text/encoding.h"
#include "text/streaming_converter.h"

namespace quorrel::cli {

// What the options of a run ask of its converter.
struct ConvertSettings {
    Encoding encoding = Encoding::Utf8;
    // --phrases: the conversion by words instead of the window's: t2s and s2t in OpenCC's
    // standard forms, pinyin as reader pinyin.
    bool phrases = false;
    bool financial = false;  // number-to-chinese writes 壹贰叁…拾佰仟
    // pinyin --phrases: --style and --heteronyms (see convert/reader_pinyin.h).
    PinyinStyle pinyinStyle = PinyinStyle::Tone;
    bool pinyinStyleGiven = false;
    bool heteronyms = false;
};

struct Command {
    int number;  // the window's mode number; 0 for a command the window has no number for
    std::string_view name;
    std::string_view summary;
    std::string_view exampleInput;   // UTF-8
    std::string_view exampleOutput;  // UTF-8
    // The window's own conversion, for the commands that are one; else nullptr.
    const WindowConversion* window;
    std::unique_ptr<StreamingConverter> (*makeConverter)(const ConvertSettings& settings);
    // More about the mode for its entry in the manual, quorrel-convert(1): lines of prose, as in
    // the help's paragraphs (a rule it follows, another example). The summary and the example
    // are always there; most modes need nothing more.
    std::span<const std::string_view> details = {};
};

std::span<const Command> commands();

// By mode number ("1" to "7") or by name; nullptr when nothing matches.
const Command* findCommand(std::string_view numberOrName);

}  // namespace quorrel::cli
