#include "text/internal/utf8_blocks.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORREL_UTF8_BLOCKS_SSSE3 1
#include <immintrin.h>
#endif

namespace quorrel::detail {

#if defined(QUORREL_UTF8_BLOCKS_SSSE3)
namespace {

// The lookup method of Keiser and Lemire ("Validating UTF-8 in less than one instruction per
// byte", 2021): three table lookups, by the high and low half of the byte before and the high
// half of the byte itself, each give a set of errors that the pair could be; their
// intersection is the errors it is. Sequences of three and four bytes are checked by where
// their third and fourth bytes must fall.
constexpr unsigned char kTooShort = 1 << 0;      // a lead byte not followed by a continuation
constexpr unsigned char kTooLong = 1 << 1;       // ASCII followed by a continuation
constexpr unsigned char kOverlong3 = 1 << 2;     // E0 80..9F
constexpr unsigned char kTooLarge = 1 << 3;      // F4 90..BF, F5..
constexpr unsigned char kSurrogate = 1 << 4;     // ED A0..BF
constexpr unsigned char kOverlong2 = 1 << 5;     // C0, C1
constexpr unsigned char kTooLarge1000 = 1 << 6;  // F5.. 80..8F
constexpr unsigned char kOverlong4 = 1 << 6;     // F0 80..8F
constexpr unsigned char kTwoContinuations = 1 << 7;
constexpr unsigned char kCarry = kTooShort | kTooLong | kTwoContinuations;

alignas(16) constexpr unsigned char kFirstHigh[16] = {
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,  // 0___
    kTwoContinuations,
    kTwoContinuations,
    kTwoContinuations,
    kTwoContinuations,                                    // 10__
    kTooShort | kOverlong2,                               // 1100
    kTooShort,                                            // 1101
    kTooShort | kOverlong3 | kSurrogate,                  // 1110
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};  // 1111

alignas(16) constexpr unsigned char kFirstLow[16] = {
    kCarry | kOverlong3 | kOverlong2 | kOverlong4,  // ____0000
    kCarry | kOverlong2,                            // ____0001
    kCarry,
    kCarry,
    kCarry | kTooLarge,  // ____0100
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,  // ____1101
    kCarry | kTooLarge | kTooLarge1000,
    kCarry | kTooLarge | kTooLarge1000};

alignas(16) constexpr unsigned char kSecondHigh[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooLong | kOverlong2 | kTwoContinuations | kOverlong3 | kTooLarge1000 | kOverlong4,  // 1000
    kTooLong | kOverlong2 | kTwoContinuations | kOverlong3 | kTooLarge,                   // 1001
    kTooLong | kOverlong2 | kTwoContinuations | kSurrogate | kTooLarge,                   // 1010
    kTooLong | kOverlong2 | kTwoContinuations | kSurrogate | kTooLarge,                   // 1011
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort};  // 11__

// The last three bytes of a block that begin a sequence longer than the room left after them.
alignas(16) constexpr unsigned char kIncompleteAbove[16] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1};

__attribute__((target("ssse3"))) __m128i load(const unsigned char* bytes) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

__attribute__((target("ssse3"))) __m128i highHalves(__m128i bytes) {
    return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

__attribute__((target("ssse3"))) bool checkBlocks(const unsigned char* in, std::size_t blocks) {
    const __m128i firstHigh = load(kFirstHigh);
    const __m128i firstLow = load(kFirstLow);
    const __m128i secondHigh = load(kSecondHigh);
    const __m128i incompleteAbove = load(kIncompleteAbove);
    const __m128i zero = _mm_setzero_si128();
    __m128i error = zero;
    __m128i previous = zero;
    __m128i previousIncomplete = zero;
    for (std::size_t block = 0; block < blocks; ++block) {
        const __m128i input = load(in + 16 * block);
        error = _mm_or_si128(error, _mm_cmpeq_epi8(input, zero));
        if (_mm_movemask_epi8(input) == 0) {
            // ASCII: only a sequence that the block before left open can be wrong.
            error = _mm_or_si128(error, previousIncomplete);
        } else {
            const __m128i before1 = _mm_alignr_epi8(input, previous, 15);
            const __m128i special = _mm_and_si128(
                _mm_and_si128(
                    _mm_shuffle_epi8(firstHigh, highHalves(before1)),
                    _mm_shuffle_epi8(firstLow, _mm_and_si128(before1, _mm_set1_epi8(0x0F)))),
                _mm_shuffle_epi8(secondHigh, highHalves(input)));
            const __m128i before2 = _mm_alignr_epi8(input, previous, 14);
            const __m128i before3 = _mm_alignr_epi8(input, previous, 13);
            const __m128i thirdByte =
                _mm_subs_epu8(before2, _mm_set1_epi8(static_cast<char>(0xE0 - 1)));
            const __m128i fourthByte =
                _mm_subs_epu8(before3, _mm_set1_epi8(static_cast<char>(0xF0 - 1)));
            const __m128i mustContinue =
                _mm_and_si128(_mm_cmpgt_epi8(_mm_or_si128(thirdByte, fourthByte), zero),
                              _mm_set1_epi8(static_cast<char>(0x80)));
            error = _mm_or_si128(error, _mm_xor_si128(mustContinue, special));
            previousIncomplete = _mm_subs_epu8(input, incompleteAbove);
        }
        previous = input;
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(error, zero)) == 0xFFFF;
}

}  // namespace

bool blocksAreUtf8WithoutNul(const unsigned char* in, std::size_t blocks) {
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported && checkBlocks(in, blocks);
}

#else

bool blocksAreUtf8WithoutNul(const unsigned char*, std::size_t) { return false; }

#endif

}  // namespace quorrel::detail
