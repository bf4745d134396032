#include "reference/convert_bytes.h"

#include "reference/line_breaks.h"

namespace quorrel::reference {

std::string convertBytes(std::string bytes, const cli::WindowConversion& conversion,
                         Encoding encoding) {
    GbkText text =
        encoding == Encoding::Utf8 ? toGbkText(bytes) : GbkText::fromBytes(std::move(bytes));
    bytes = std::string();
    // Each step frees the text before it, so a large file is held about twice, not five times.
    if (conversion.pairsBytes) {
        LineBreakForms forms;
        text = toCrLfLineBreaks(std::move(text), &forms);
        text = conversion.convert(text);
        text = restoreLineBreaks(std::move(text), forms);
    } else {
        text = conversion.convert(text);
    }
    return encoding == Encoding::Utf8 ? toUtf8(std::move(text)) : std::move(text).takeBytes();
}

}  // namespace quorrel::reference
