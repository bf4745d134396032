// A fast look over UTF-8 for the common case of valid text, sixteen bytes at a time.
#pragma once

#include <cstddef>

namespace quorrel::detail {

// Whether the sixteen-byte blocks at in hold well-formed UTF-8 without NUL, judging only what
// lies inside them: a sequence cut at the end of the last block is neither passed nor failed,
// its tail is for the caller to check. False where the processor lacks the instructions, and
// says nothing of where an error is: either way a caller looks again with a plain scan.
bool blocksAreUtf8WithoutNul(const unsigned char* in, std::size_t blocks);

}  // namespace quorrel::detail
