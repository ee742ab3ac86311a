/*
 * Feeds byte strings to KeyDecoder and compares the key codes that come out. Two tables, one for
 * ordinary terminal input and one for codes typed after Ctrl+V, run each input through a fresh
 * decoder, so no case can affect the next. The last test steps one decoder by hand, because it
 * checks what is held back between bytes. An extended key appears as two numbers, 0 and then its
 * scan code.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "terminal.h"

namespace zemlo {
namespace {

std::vector<int> decode(std::string_view input, bool thenFlush = true) {
  KeyDecoder decoder;
  for (char c : input) decoder.feed(static_cast<uint8_t>(c));
  // Without the flush a trailing Escape would stay held back as the possible start of a sequence
  // and give no key.
  if (thenFlush) decoder.flush();
  std::vector<int> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

using Keys = std::vector<int>;

// Modifiers are ignored: in "1;5A" the final letter alone picks Up, and in "3;2~" the number is
// read up to the semicolon, giving Delete.
TEST(KeyDecoder, TerminalInputToKeyCodes) {
  struct Case {
    const char* name;
    std::string input;
    Keys keys;
  } cases[] = {
      {"plain text", "a1 ", {'a', '1', ' '}},
      {"Enter", "\r", {13}},
      {"Backspace as DEL", "\x7f", {8}},
      {"Backspace as ^H", "\x08", {8}},
      {"Tab", "\t", {9}},
      {"Ctrl+A and Ctrl+Z", "\x01\x1a", {1, 26}},
      {"Ctrl+C", "\x03", {kBreakKey}},
      {"lone Escape", "\x1b", {27}},
      {"two Escapes", "\x1b\x1b", {27, 27}},
      {"Alt+x", "\x1bx", {27, 'x'}},
      {"raw NUL", std::string(1, '\0'), {}},
      {"UTF-8 to CP437", "ü═", {129, 205}},
      {"no CP437 form", "€x", {'x'}},
      {"picture char is no control", "☺", {}},
      {"cut UTF-8", "\xC3x", {'x'}},
      {"Up", "\x1b[A", {0, 72}},
      {"Down", "\x1b[B", {0, 80}},
      {"Right", "\x1b[C", {0, 77}},
      {"Left", "\x1bOD", {0, 75}},
      {"Home", "\x1b[H", {0, 71}},
      {"Home vt", "\x1b[1~", {0, 71}},
      {"End", "\x1bOF", {0, 79}},
      {"End vt", "\x1b[4~", {0, 79}},
      {"Insert", "\x1b[2~", {0, 82}},
      {"Delete", "\x1b[3~", {0, 83}},
      {"PgUp", "\x1b[5~", {0, 73}},
      {"PgDn", "\x1b[6~", {0, 81}},
      {"F1", "\x1bOP", {0, 59}},
      {"F4", "\x1bOS", {0, 62}},
      {"F5", "\x1b[15~", {0, 63}},
      {"F6", "\x1b[17~", {0, 64}},
      {"F10", "\x1b[21~", {0, 68}},
      {"F1 Linux console", "\x1b[[A", {0, 59}},
      {"Ctrl+Up", "\x1b[1;5A", {0, 72}},
      {"Shift+Delete", "\x1b[3;2~", {0, 83}},
      {"unknown sequence", "\x1b[99~x", {'x'}},
      {"private sequence", "\x1b[?1;2cx", {'x'}},
      {"keypad digits", "\x1bOq\x1bOn\x1bOM", {'1', '.', 13}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

// The third digit ends a code at once, so "027x" gives 27 and then x. A value above 255 is
// swallowed whole, and "003" gives plain 3, not a break. The literals are split because a hex
// escape would otherwise take in the digits after it.
TEST(KeyDecoder, CtrlVTypesAnyCode) {
  struct Case {
    const char* name;
    std::string input;
    Keys keys;
  } cases[] = {
      {"three digits", "\x16" "027x", {27, 'x'}},
      {"ended by Enter", "\x16" "7\r", {7}},
      {"zero", "\x16" "0\r", {0}},
      {"255", "\x16" "255", {255}},
      {"too big", "\x16" "256x", {'x'}},
      {"Ctrl+C as code", "\x16" "003", {3}},
      {"quoted Enter", "\x16\r", {13}},
      {"other key cancels", "\x16" "1a", {'a'}},
      {"break still breaks", "\x16" "1\x03", {kBreakKey}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

TEST(KeyDecoder, EscapeWaitsForTheQuietTime) {
  KeyDecoder decoder;
  decoder.feed(0x1b);
  EXPECT_FALSE(decoder.hasKey());
  EXPECT_TRUE(decoder.incomplete());
  decoder.feed('[');
  decoder.feed('A');
  EXPECT_FALSE(decoder.incomplete());
  EXPECT_EQ(decoder.takeKey(), 0);
  EXPECT_EQ(decoder.takeKey(), 72);
  decoder.feed(0x1b);
  // Stands for the backend finding that no byte followed in time.
  decoder.flush();
  EXPECT_EQ(decoder.takeKey(), 27);
  EXPECT_EQ(decoder.takeKey(), -1);
}

}  // namespace
}  // namespace zemlo
