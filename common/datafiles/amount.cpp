#include "amount.h"

#include <cstdlib>

namespace zemlo {
namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Divides n by d (d > 0), rounding halves away from zero.
__int128 divideRounded(__int128 n, __int128 d) {
  __int128 q = n / d;
  __int128 r = n % d;
  if (r < 0) r = -r;
  if (2 * r >= d) q += (n < 0) ? -1 : 1;
  return q;
}

int64_t unitFor(int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  return kPow10[6 - decimals];
}

// q units of the given size in millionths. A multiple past either end of
// the 64-bit range (only a value next to that end rounds there) is brought
// back by one unit, so the result is the nearest multiple that fits.
int64_t multipleInRange(__int128 q, int64_t unit) {
  __int128 micros = q * unit;
  if (micros > INT64_MAX) micros -= unit;
  if (micros < -INT64_MAX) micros += unit;
  return static_cast<int64_t>(micros);
}

// A rounded 128-bit result as millionths; throws when 64 bits cannot hold it.
int64_t held(__int128 micros) {
  if (micros > INT64_MAX || micros < INT64_MIN) throw FigureOverflow();
  return static_cast<int64_t>(micros);
}

}  // namespace

namespace {

// The common form of a number in the data files, up to twelve digits
// before the point and six after it, read in 64 bits; nothing for any
// other text, which the full reading below takes.
std::optional<int64_t> plainMicros(std::string_view text) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int64_t whole = 0, fraction = 0;
  int wholeDigits = 0, decimals = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && wholeDigits < 12; ++i, ++wholeDigits)
    whole = whole * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9' && decimals < 6; ++i, ++decimals)
      fraction = fraction * 10 + (text[i] - '0');
  }
  if (i != text.size() || wholeDigits + decimals == 0) return std::nullopt;
  for (int d = decimals; d < 6; ++d) fraction *= 10;
  const int64_t micros = whole * Amount::kScale + fraction;
  return negative ? -micros : micros;
}

}  // namespace

std::optional<Amount> Amount::parse(std::string_view text) {
  if (std::optional<int64_t> micros = plainMicros(text)) return Amount(*micros);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  __int128 digits = 0;
  int scale = 0;  // number of decimals held in digits
  bool any = false, point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) { point = true; continue; }
    if (c < '0' || c > '9') break;
    any = true;
    if (digits > (__int128)1 << 100) return std::nullopt;
    digits = digits * 10 + (c - '0');
    if (point) ++scale;
  }
  if (!any) return std::nullopt;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (i >= text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > 40) return std::nullopt;
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  int shift = 6 - scale + exponent;  // power of ten from digits to millionths
  __int128 micros = digits;
  for (; shift > 0; --shift) {
    micros *= 10;
    if (micros > (__int128)INT64_MAX) return std::nullopt;
  }
  if (shift < 0) {
    __int128 d = 1;
    for (; shift < 0 && d < ((__int128)1 << 120); ++shift) d *= 10;
    micros = divideRounded(micros, d);
  }
  if (micros > (__int128)INT64_MAX) return std::nullopt;
  return Amount(negative ? -(int64_t)micros : (int64_t)micros);
}

Amount Amount::rounded(int decimals) const {
  int64_t unit = unitFor(decimals);
  return Amount(multipleInRange(divideRounded(micros_, unit), unit));
}

Amount Amount::roundedHalfEven(int decimals) const {
  int64_t unit = unitFor(decimals);
  int64_t q = micros_ / unit;
  int64_t r = std::llabs(micros_ % unit);
  if (2 * r > unit || (2 * r == unit && (q % 2 != 0))) q += micros_ < 0 ? -1 : 1;
  return Amount(multipleInRange(q, unit));
}

Amount Amount::truncated(int decimals) const {
  int64_t unit = unitFor(decimals);
  return Amount(micros_ / unit * unit);
}

std::string Amount::toFixed(int decimals) const {
  std::string text;
  appendFixed(text, decimals);
  return text;
}

void Amount::appendFixed(std::string& out, int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  __int128 q = divideRounded(micros_, unitFor(decimals));
  if (q < 0) {
    out.push_back('-');
    q = -q;
  }
  // The digits from the right: the decimals, the point, the whole units.
  char digits[48];
  char* p = digits + sizeof digits;
  auto whole = static_cast<uint64_t>(q / kPow10[decimals]);
  auto fraction = static_cast<uint64_t>(q % kPow10[decimals]);
  for (int i = 0; i < decimals; ++i, fraction /= 10) *--p = static_cast<char>('0' + fraction % 10);
  if (decimals > 0) *--p = '.';
  do *--p = static_cast<char>('0' + whole % 10);
  while (whole /= 10);
  out.append(p, static_cast<size_t>(digits + sizeof digits - p));
}

std::string Amount::toFixed(int decimals, int width) const {
  std::string text = toFixed(decimals);
  if ((int)text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

Amount Amount::operator*(Amount o) const {
  return Amount(held(divideRounded((__int128)micros_ * o.micros_, kScale)));
}

Amount Amount::operator/(Amount o) const {
  __int128 d = o.micros_;
  __int128 n = (__int128)micros_ * kScale;
  if (d < 0) { d = -d; n = -n; }
  return Amount(held(divideRounded(n, d)));
}

}  // namespace zemlo
