/*
 * Translates between CP437 bytes and Unicode through lookup tables indexed by byte value, and
 * between both and UTF-8 strings. Going out, each byte is looked up and its code point appended as
 * UTF-8. Coming in, a sequence is decoded to a code point, which is then searched for in the same
 * tables, so the two directions cannot drift apart.
 */
#include "common/base/cp437.h"

#include <array>

namespace zemlo {
namespace {

// The pictures of the control codes 0-31 and of 127, then 128-255.
constexpr char32_t kLow[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};
constexpr char32_t kDelete = U'\u2302';
// A character's position is its byte minus 128, so the order must stay fixed: ü at index 1 is byte
// 129.
constexpr char32_t kHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// Decodes one UTF-8 sequence at text[i], advancing i; -1 when malformed.
int64_t decodeUtf8(std::string_view text, size_t& i) {
  // The lead byte is consumed before any check, so even a malformed sequence moves i forward and
  // the caller's loop ends.
  const auto lead = static_cast<uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || lead > 0xF4) return -1;
  // The shift leaves the lead byte's payload bits: 5, 4 or 3 of them for 1, 2 or 3 continuation
  // bytes. For ü, C3 BC, that gives 3, then 3 * 64 + 0x3C = 0xFC.
  int64_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra, ++i) {
    // On a bad continuation byte i stays on it, so it is decoded afresh as the start of the next
    // character.
    if (i >= text.size() || (static_cast<uint8_t>(text[i]) & 0xC0) != 0x80) return -1;
    code = (code << 6) | (static_cast<uint8_t>(text[i]) & 0x3F);
  }
  return code;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte == 127) return kDelete;
  if (byte < 128) return byte;
  return kHigh[byte - 128];
}

int unicodeToCp437(char32_t code) {
  if (code < 128) return static_cast<int>(code);
  if (code == kDelete) return 127;
  for (int i = 0; i < 128; ++i)
    if (kHigh[i] == code) return 128 + i;
  // Starts at 1 because entry 0 is a space, which the ASCII case has already answered with 32.
  for (int i = 1; i < 32; ++i)
    if (kLow[i] == code) return i;
  return -1;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    // U+2550, for example, becomes E2 95 90.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string cp437ToUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  // No increment here, since decodeUtf8 advances i itself.
  for (size_t i = 0; i < utf8.size();) {
    const int64_t code = decodeUtf8(utf8, i);
    const int byte = code < 0 ? -1 : unicodeToCp437(static_cast<char32_t>(code));
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

}  // namespace zemlo
