#include "short_amount.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zemlo {
namespace {

constexpr uint64_t kZeros = 0x3030303030303030u;  // eight '0' characters

// The value of eight digit characters, the first in the lowest byte.
uint64_t eightDigits(uint64_t characters) {
  uint64_t v = characters - kZeros;
  v = v * 10 + (v >> 8);
  constexpr uint64_t kLow = 0x000000FF000000FFu;
  return (((v & kLow) * (100 + (1000000ull << 32))) + (((v >> 16) & kLow) * (1 + (10000ull << 32)))) >> 32;
}

uint64_t eightBytesAt(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// The eight bytes before end, with all but the last `digits` (1 to 8)
// turned to '0'.
uint64_t wholeDigits(const char* end, int digits) {
  const uint64_t kept = ~uint64_t(0) << (8 * (8 - digits));
  return (eightBytesAt(end - 8) & kept) | (kZeros & ~kept);
}

// Six decimals from the eight bytes at start, after two '0's: the first
// `digits` (1 to 6) of them, then '0's.
uint64_t sixDecimals(const char* start, int digits) {
  const uint64_t kept = ~uint64_t(0) >> (8 * (8 - digits));
  const uint64_t decimals = (eightBytesAt(start) & kept) | (kZeros & ~kept);
  return (decimals << 16) | (kZeros & 0xFFFF);
}

}  // namespace

bool readShortAmount(std::string_view text, size_t& pos, Amount& value) {
#if defined(__SSE2__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (pos + 16 > text.size()) return false;
  const char* at = text.data() + pos;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i blank = _mm_set1_epi8(32);
  const __m128i fromZero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const unsigned ends = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(bytes, blank), blank)));
  const unsigned digits =
      unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero)));
  const unsigned points = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.'))));
  if (ends == 0) return false;
  const int length = std::countr_zero(ends);
  const int signs = at[0] == '-' || at[0] == '+' ? 1 : 0;
  const unsigned body = ((1u << length) - 1) & ~((1u << signs) - 1);
  const unsigned point = points & body;
  if (((digits | point) & body) != body || (point & (point - 1)) != 0) return false;  // one point at most
  const int pointAt = point ? std::countr_zero(point) : length;
  const int whole = pointAt - signs;
  const int decimals = point ? length - pointAt - 1 : 0;
  if (whole > 8 || decimals > 6 || whole + decimals == 0) return false;
  // The digits are read as words of eight bytes, which must lie in text.
  const size_t wholeEnd = pos + size_t(pointAt);
  if ((whole > 0 && wholeEnd < 8) || (decimals > 0 && wholeEnd + 9 > text.size())) return false;
  const uint64_t units = whole > 0 ? eightDigits(wholeDigits(text.data() + wholeEnd, whole)) : 0;
  const uint64_t fraction = decimals > 0 ? eightDigits(sixDecimals(text.data() + wholeEnd + 1, decimals)) : 0;
  const int64_t micros = int64_t(units) * Amount::kScale + int64_t(fraction);
  value = Amount::fromMicros(at[0] == '-' ? -micros : micros);
  pos += size_t(length);
  return true;
#else
  (void)text;
  (void)pos;
  (void)value;
  return false;
#endif
}

}  // namespace zemlo
