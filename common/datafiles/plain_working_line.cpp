#include "plain_working_line.h"

#include <algorithm>
#include <cstring>

#include "data_reader.h"
#include "common/base/runtime_error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zemlo {
namespace {

// Columns 1-34 of a working line: kind, code, separator, description.
constexpr size_t kTextColumns = 34;
constexpr size_t kMostDigits = 12;
constexpr size_t kMostDecimals = 6;

bool isDigits(std::string_view text, size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool isPlainNumber(std::string_view token, bool amount) {
  if (!token.empty() && token.front() == '-') token.remove_prefix(1);
  const size_t point = amount ? token.find('.') : std::string_view::npos;
  if (point == std::string_view::npos) return isDigits(token, kMostDigits);
  std::string_view decimals = token.substr(point + 1);
  return isDigits(token.substr(0, point), kMostDigits) && (decimals.empty() || isDigits(decimals, kMostDecimals));
}

// The offset after the line's last number, found byte by byte; nothing
// when the line is not plain or may go on in bytes to come.
std::optional<size_t> plainNumbersEnd(std::string_view bytes, int numbers) {
  size_t i = kTextColumns;
  for (int n = 0; n < numbers; ++n) {
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) <= 32) {
      if (bytes[i++] == '\n') return std::nullopt;  // a number on the next line
    }
    const size_t start = i;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) > 32) ++i;
    if (i == bytes.size() || !isPlainNumber(bytes.substr(start, i - start), n < 2)) return std::nullopt;
  }
  return i;
}

#if defined(__SSE2__)
// The same over the 48 bytes after the text columns at once, as bit masks
// (bit k for byte k), which spares the branches of the byte loop.
constexpr size_t kWindow = 48;

struct ByteClasses {
  uint64_t token = 0;  // above 32
  uint64_t digit = 0;
  uint64_t point = 0;
  uint64_t minus = 0;
  uint64_t lineFeed = 0;
};

// The classes of 16 bytes, as bits shifted to the given place.
[[gnu::always_inline]] inline void classify16(const char* bytes, size_t shift, ByteClasses& c) {
  // Bytes compared as signed after flipping the top bit keep their unsigned order.
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
  auto below = [&](int value) { return _mm_set1_epi8(static_cast<char>(value ^ 0x80)); };
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
  const __m128i s = _mm_xor_si128(v, flip);
  auto bits = [&](__m128i m) { return uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(m))) << shift; };
  c.token |= bits(_mm_cmpgt_epi8(s, below(32)));
  c.digit |= bits(_mm_and_si128(_mm_cmpgt_epi8(s, below('0' - 1)), _mm_cmplt_epi8(s, below('9' + 1))));
  c.point |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
  c.minus |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('-')));
  c.lineFeed |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
}

[[gnu::always_inline]] inline ByteClasses classify(const char* bytes) {
  ByteClasses c;
  for (size_t k = 0; k < kWindow / 16; ++k) classify16(bytes + 16 * k, 16 * k, c);
  return c;
}

uint64_t bitsFrom(size_t from) { return ~uint64_t(0) << from; }  // REQUIRES: from < 64
uint64_t bitsBetween(size_t from, size_t to) { return bitsFrom(from) & ~bitsFrom(to); }

// isPlainNumber for the token in bytes [start, end) of the window.
[[gnu::always_inline]] inline bool isPlainToken(const ByteClasses& c, size_t start, size_t end, bool amount) {
  const uint64_t span = bitsBetween(start, end);
  const uint64_t minus = c.minus & span;
  if (minus & ~(uint64_t(1) << start)) return false;  // a minus only in front
  const size_t first = minus ? start + 1 : start;
  const uint64_t body = span & ~minus;
  const uint64_t points = c.point & body;
  // Only digits and points; no point in an integer, at most one in an amount.
  if ((body & ~c.digit & ~points) || (points && !amount) || (points & (points - 1))) return false;
  if (!points) return end - first >= 1 && end - first <= kMostDigits;
  const size_t point = static_cast<size_t>(__builtin_ctzll(points));
  return point - first >= 1 && point - first <= kMostDigits && end - point - 1 <= kMostDecimals;
}

enum class Scan { kPlain, kNotPlain, kBeyondWindow };

// plainNumbersEnd within the window; kBeyondWindow when a number may end
// past it.
Scan plainNumbersEndInWindow(std::string_view bytes, int numbers, size_t& numbersEnd) {
  const ByteClasses c = classify(bytes.data() + kTextColumns);
  const uint64_t window = bitsBetween(0, kWindow);
  size_t i = 0;
  for (int n = 0; n < numbers; ++n) {
    const uint64_t ahead = c.token & bitsFrom(i);
    if (!ahead) return Scan::kBeyondWindow;
    const size_t start = static_cast<size_t>(__builtin_ctzll(ahead));
    if (c.lineFeed & bitsBetween(i, start)) return Scan::kNotPlain;  // a number on the next line
    const uint64_t after = ~c.token & window & bitsFrom(start);
    if (!after) return Scan::kBeyondWindow;
    const size_t end = static_cast<size_t>(__builtin_ctzll(after));
    if (!isPlainToken(c, start, end, n < 2)) return Scan::kNotPlain;
    i = end;
  }
  numbersEnd = kTextColumns + i;
  return Scan::kPlain;
}
#endif

bool isBlank(unsigned char c) { return c <= 32; }

// A token of the text read as the lookup's reader reads it; the plain
// form is decided without it.
bool tokenReads(std::string_view token, bool amount) {
  if (isPlainNumber(token, amount)) return true;
  DataReader reader(token, kPriceListFile);
  try {
    if (amount) {
      reader.readAmount();
    } else {
      reader.readInteger();
    }
  } catch (const RuntimeError&) {
    return false;
  }
  return true;
}

#if defined(__SSE2__)
// plainNumberCount over bit masks of the bytes after the text columns, for
// a text of 50 to 65 characters (a price list line as recorded has 62).
std::optional<int> plainNumberCountInWindow(std::string_view text) {
  // Two loads of 16 bytes that overlap cover the bytes after the text
  // columns, all inside the text; what is past its end counts as blank.
  constexpr size_t kTwoLoads = 32;
  if (text.size() < kTextColumns + 16 || text.size() > kTextColumns + kTwoLoads - 1) return std::nullopt;
  const size_t length = text.size() - kTextColumns;
  ByteClasses c;
  classify16(text.data() + kTextColumns, 0, c);
  classify16(text.data() + text.size() - 16, length - 16, c);
  const uint64_t inside = bitsBetween(0, length);
  c.token &= inside;
  int count = 0;
  for (size_t i = 0;; ++count) {
    const uint64_t ahead = c.token & bitsFrom(i);
    if (!ahead) return count;
    if (count == 4) return count;
    const size_t start = static_cast<size_t>(__builtin_ctzll(ahead));
    // The bits past the text are blanks, so every token ends before them.
    const size_t end = static_cast<size_t>(__builtin_ctzll(~c.token & bitsFrom(start)));
    if (!isPlainToken(c, start, end, count < 2)) return -1;
    i = end;
  }
}

// The layout RECORD writes a price list line in: after the text columns
// the two prices right-justified in 10 columns with two decimals and the
// min/max stock number in 5, a blank between each, 62 characters in all.
// Nearly every line of a price list has it, and it is told by the classes
// of the last 32 bytes at once; bit k stands for the text's byte 30 + k.
constexpr size_t kRecordedLength = 62;
constexpr size_t kLayoutFrom = 30;

// A right-justified field of the text's bytes first to last: blanks, an
// optional minus, then digits up to the last byte.
[[gnu::always_inline]] inline bool isRightJustifiedNumber(const ByteClasses& c, size_t first, size_t last) {
  const size_t from = first - kLayoutFrom;
  const size_t to = last - kLayoutFrom;
  if (!(c.digit >> to & 1)) return false;
  const uint64_t field = bitsBetween(from, to + 1);
  const uint64_t notDigit = field & ~c.digit;
  if (!notDigit) return true;
  const size_t high = static_cast<size_t>(63 - __builtin_clzll(notDigit));
  const uint64_t before = field & bitsBetween(from, high + 1) & c.token;
  return before == 0 || (before == uint64_t(1) << high && (c.minus >> high & 1));
}

bool hasRecordedLayout(std::string_view text) {
  if (text.size() != kRecordedLength) return false;
  ByteClasses c;
  classify16(text.data() + kLayoutFrom, 0, c);
  classify16(text.data() + kLayoutFrom + 16, 16, c);
  auto at = [](size_t index) { return uint64_t(1) << (index - kLayoutFrom); };
  const uint64_t points = at(42) | at(53);
  const uint64_t decimals = at(43) | at(44) | at(54) | at(55);
  const uint64_t blanks = at(45) | at(56);
  return (c.point & points) == points && (c.digit & decimals) == decimals && (c.token & blanks) == 0 &&
         isRightJustifiedNumber(c, kTextColumns, 41) && isRightJustifiedNumber(c, 46, 52) &&
         isRightJustifiedNumber(c, 57, 61);
}
#endif

}  // namespace

// How many numbers (up to four) follow the text columns, when each is in
// the plain form; -1 when one is not (the general reader then decides).
// Each byte is looked at once: the build checks a million lines.
static int plainNumberCount(std::string_view text) {
#if defined(__SSE2__)
  if (std::optional<int> count = plainNumberCountInWindow(text)) return *count;
#endif
  const char* p = text.data();
  const size_t size = text.size();
  auto digit = [&](size_t k) { return static_cast<unsigned>(p[k] - '0') < 10u; };
  int count = 0;
  for (size_t i = kTextColumns; i < size;) {
    if (static_cast<unsigned char>(p[i]) <= 32) {
      ++i;
      continue;
    }
    if (count == 4) break;
    if (p[i] == '-') ++i;
    const size_t digits = i;
    while (i < size && digit(i)) ++i;
    if (i == digits || i - digits > kMostDigits) return -1;
    if (i < size && p[i] == '.' && count < 2) {
      const size_t decimals = ++i;
      while (i < size && digit(i)) ++i;
      if (i - decimals > kMostDecimals) return -1;
    }
    if (i < size && static_cast<unsigned char>(p[i]) > 32) return -1;
    ++count;
  }
  return count;
}

PriceListNumbers priceListNumbers(std::string_view text) {
#if defined(__SSE2__)
  if (hasRecordedLayout(text)) return PriceListNumbers::kReadable;
#endif
  if (plainNumberCount(text) >= 3) return PriceListNumbers::kReadable;
  size_t i = std::min(text.size(), kTextColumns);
  int numbers = 0;
  for (; numbers < 4; ++numbers) {
    while (i < text.size() && isBlank(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) break;
    const size_t start = i;
    while (i < text.size() && !isBlank(static_cast<unsigned char>(text[i]))) ++i;
    if (!tokenReads(text.substr(start, i - start), numbers < 2)) return PriceListNumbers::kBad;
  }
  if (numbers >= 3) return PriceListNumbers::kReadable;
  if (numbers > 0) return PriceListNumbers::kBad;
  for (size_t k = 0; k < std::min(text.size(), kTextColumns); ++k) {
    if (!isBlank(static_cast<unsigned char>(text[k]))) return PriceListNumbers::kBad;
  }
  return PriceListNumbers::kBlank;
}

std::optional<PlainLine> plainWorkingLine(std::string_view bytes, PriceListLookup lookup) {
  if (bytes.size() <= kTextColumns || findLineEnd(bytes.substr(0, kTextColumns)) < kTextColumns) return std::nullopt;
  const int numbers = lookup == PriceListLookup::kWithStock ? 4 : 3;
  std::optional<size_t> numbersEnd;
#if defined(__SSE2__)
  if (bytes.size() >= kTextColumns + kWindow) {
    size_t end = 0;
    switch (plainNumbersEndInWindow(bytes, numbers, end)) {
      case Scan::kPlain: numbersEnd = end; break;
      case Scan::kNotPlain: return std::nullopt;
      case Scan::kBeyondWindow: break;
    }
  }
#endif
  if (!numbersEnd) numbersEnd = plainNumbersEnd(bytes, numbers);
  if (!numbersEnd) return std::nullopt;
  // The rest of the line is skipped; mostly its end follows at once.
  const size_t i = *numbersEnd;
  size_t lineFeed = bytes[i] == '\r' && i + 1 < bytes.size() ? i + 1 : i;
  if (bytes[lineFeed] != '\n') {
    lineFeed = bytes.find('\n', i);
    if (lineFeed == std::string_view::npos) return std::nullopt;
  }
  return PlainLine{bytes.substr(1, 6), lineFeed + 1};
}

}  // namespace zemlo
