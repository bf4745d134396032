/*
 * Appends each piece with a CR put before every bare LF, carrying over to the next call whether
 * the piece ended in a CR.
 */
#include "text/line_breaks.h"

#include <cstring>

namespace quorrel {

void CrLfLineBreaks::append(std::string_view bytes, std::string& out) {
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at < end) {
        const auto* lf =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (lf == nullptr) {
            out.append(at, end);
            break;
        }
        // An LF that is the piece's first byte has no byte before it here, so afterCr_ from the
        // previous piece decides.
        const bool afterCr = lf > bytes.data() ? lf[-1] == '\r' : afterCr_;
        out.append(at, lf);
        out.append(afterCr ? "\n" : "\r\n");
        at = lf + 1;
    }
    // An empty piece leaves the carried state as it was.
    if (!bytes.empty()) {
        afterCr_ = bytes.back() == '\r';
    }
}

}  // namespace quorrel
