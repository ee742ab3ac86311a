// Where a data file's lines end: a carriage return or a line feed ends a
// line's text (a bare LF too: an editor may have saved the file so), and
// the line runs on to its line feed. Inline, as every line walk and reader
// of the suite calls them once a line.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zemlo {

// The offset of the first carriage return or line feed in the bytes, or
// their size when they hold neither.
inline size_t findLineEnd(std::string_view bytes) {
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: the start-up build reads a million lines.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= bytes.size(); i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (ends != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(ends)));
  }
#endif
  for (; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') return i;
  }
  return bytes.size();
}

// The offset just after the first line feed at or after from, as
// DataReader::skipLine would move there; npos when the bytes hold none there.
inline size_t afterLineFeed(std::string_view bytes, size_t from) {
  // Mostly the line ends right there.
  if (from < bytes.size() && bytes[from] == '\n') return from + 1;
  if (from + 1 < bytes.size() && bytes[from] == '\r' && bytes[from + 1] == '\n') return from + 2;
  const size_t lineFeed = bytes.find('\n', from);
  return lineFeed == std::string_view::npos ? lineFeed : lineFeed + 1;
}

}  // namespace zemlo
