// Line breaks as the window's boxes hold them: a CR LF pair, whatever form a break had outside.
#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Puts a CR before every LF that has none, in a text that comes in pieces: an LF at the start of
// a piece has one when the piece before ended with a CR. The one place that decides which LF is
// bare, whether the bytes come a piece or a byte at a time.
class CrLfLineBreaks {
  public:
    // Appends bytes to out with a CR before every bare LF.
    void append(std::string_view bytes, std::string& out);

    // For a writer that handles each byte anyway: whether a CR goes before this one-byte
    // character. Every character must pass through here or through passCharacter, in order.
    bool needsCrBefore(unsigned char byte) {
        const bool bare = byte == '\n' && !afterCr_;
        afterCr_ = byte == '\r';
        return bare;
    }
    // A character of more than one byte went by, which no LF follows as part of a CR LF pair.
    void passCharacter() { afterCr_ = false; }

  private:
    bool afterCr_ = false;  // the last byte was a CR
};

}  // namespace quorrel
