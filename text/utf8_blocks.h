// A fast look over UTF-8 for the common case of valid text, sixteen bytes at a time.
#pragma once

#include <cstddef>

namespace quorrel::detail {

// Whether the sixteen-byte blocks at in hold well-formed UTF-8 without NUL, judging only what
// lies inside them: a sequence cut at the end of the last block is neither passed nor failed,
// its tail is for the caller to check. Answers nothing (false with *answered false) where the
// processor lacks the instructions, and says nothing of where an error is: a caller looks again
// with a plain scan to find it.
bool blocksAreUtf8WithoutNul(const unsigned char* in, std::size_t blocks, bool* answered);

}  // namespace quorrel::detail
