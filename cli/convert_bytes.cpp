#include "cli/convert_bytes.h"

#include "text/encoding.h"
#include "text/line_breaks.h"

namespace quorrel::cli {

std::string convertBytes(std::string bytes, const Command& command, Encoding encoding) {
    GbkText text =
        encoding == Encoding::Utf8 ? toGbkText(bytes) : GbkText::fromBytes(std::move(bytes));
    bytes = std::string();
    // Each step frees the text before it, so a large file is held about twice, not five times.
    if (command.needsCrLfLineBreaks) {
        LineBreakForms forms;
        text = toCrLfLineBreaks(std::move(text), &forms);
        text = command.convert(text);
        text = restoreLineBreaks(std::move(text), forms);
    } else {
        text = command.convert(text);
    }
    return encoding == Encoding::Utf8 ? toUtf8(std::move(text)) : std::move(text).takeBytes();
}

}  // namespace quorrel::cli
