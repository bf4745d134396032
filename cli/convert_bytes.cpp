#include "cli/convert_bytes.h"

#include "text/encoding.h"
#include "text/line_breaks.h"

namespace quorrel::cli {

std::string convertBytes(const std::string& bytes, const Command& command, Encoding encoding) {
    const GbkText input = encoding == Encoding::Utf8 ? toGbkText(bytes) : GbkText::fromBytes(bytes);
    LineBreakForms forms;
    const GbkText converted = command.convert(toCrLfLineBreaks(input, &forms));
    const GbkText output = restoreLineBreaks(converted, forms);
    return encoding == Encoding::Utf8 ? toUtf8(output) : std::string(output.bytes());
}

}  // namespace quorrel::cli
