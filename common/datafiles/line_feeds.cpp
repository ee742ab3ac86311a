/*
 * Counts line feeds by summing per-byte matches over blocks, then byte by byte.
 */
#include "line_feeds.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zemlo {

size_t countLineFeeds(std::string_view bytes) {
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t lines = 0;
  size_t i = 0;
#ifdef __SSE2__
  // Each byte lane counts up to 255 matches before the lanes are added up.
  const __m128i lineFeed = _mm_set1_epi8('\n');
  while (i + 16 <= n) {
    __m128i lanes = _mm_setzero_si128();
    for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      // A match compares as 0xFF, that is -1, so subtracting it adds one.
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, lineFeed));
    }
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    // Each half sums eight lanes, at most 8 * 255 = 2040, so 16 bits hold it.
    lines += size_t(_mm_cvtsi128_si32(sums)) + size_t(_mm_extract_epi16(sums, 4));
  }
#endif
  // The last 0 to 15 bytes, or all without SSE2.
  for (; i < n; ++i) lines += p[i] == '\n';
  return lines;
}

}  // namespace zemlo
