/*
 * Drives the field editors with scripted keys and checks the collected text, the unchanged flag,
 * the keys left over and what the screen shows. Each run queues its keys first, then selects the
 * field area, then calls the editor, because the editors read without a break until they end and
 * take their position from the cursor in the active area. The tables cover the text rules; the
 * single tests cover display, tone and length.
 */
#include "setup/field_editors.h"

#include <gtest/gtest.h>

#include "setup/setup_screen.h"
#include "setup/setup_test_rig.h"

namespace zemlo {
namespace {

// A field area of 15 columns on line 5, as the settings forms set one up.
constexpr int kLeft = 20, kRight = 34, kLine = 5;

// A non-zero keysLeft proves that the editor stopped by itself: with two characters allowed, "ABC"
// gives AB and leaves C for whoever reads next.
struct FieldCase {
  const char* name;
  int allowed;
  std::string keys;
  std::string text;
  bool unchanged;
  size_t keysLeft;  // keys the field did not take
};

class EditFieldTest : public testing::TestWithParam<FieldCase> {};

// The leftover count matters as much as the text, since a field that read one key too many would
// swallow the first key of the next field.
TEST_P(EditFieldTest, CollectsSlotsByCursorColumn) {
  const FieldCase& c = GetParam();
  SetupRig rig;
  rig.keys(c.keys);
  selectField(rig.console, kLeft, kRight, kLine, kBlue);
  rig.session.editor.editField(c.allowed);
  EXPECT_EQ(rig.session.editor.fieldText(), c.text);
  EXPECT_EQ(rig.session.editor.fieldUnchanged(), c.unchanged);
  EXPECT_EQ(rig.terminal.keys.size(), c.keysLeft);
}

// Backspace is stored in the slot where it was typed and also moves the cursor. In "ABC\b\bX\r"
// the first one lands in slot 4, the second replaces C in slot 3, X replaces B in slot 2, and
// Enter empties slot 3. Slots 1, 2 and 4 remain, which gives "AX\b".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldTest,
    testing::Values(
        FieldCase{"SpaceBecomesFiller", 9, "JO E\r", "JO\xFF" "E", false, 0},
        FieldCase{"EnterFirstKeepsValue", 9, "\r", "", true, 0},
        FieldCase{"EndsByItselfAtLastColumn", 2, "ABC", "AB", false, 1},
        FieldCase{"EscapeFirstIsStoredAndEnds", 5, "\x1bX", "\x1b", false, 1},
        FieldCase{"EscapeEndsAfterText", 8, "AB\x1b", "AB\x1b", false, 0},
        FieldCase{"BackspaceInLastColumnIsStored", 2, "A\b", "A\b", false, 0},
        // Backspace moves the cursor back, so C replaces B; Enter then
        // empties the slot that held the backspace.
        FieldCase{"BackspaceCorrectsPreviousCharacter", 9, "AB\bC\r", "AC", false, 0},
        // Backspace back to the first column, then Enter: slot 1 is empty.
        FieldCase{"EnterBackInFirstColumnIsUnchanged", 9, "A\b\r", "\b", true, 0},
        FieldCase{"SlotKeepsOldCharacterUntilTypedOver", 9, "ABC\b\bX\r", "AX\b", false, 0},
        // The bell leaves the cursor where it was, so the next key replaces it.
        FieldCase{"BellIsReplacedByNextKey", 14, "\x07\xB0" "a\r", "\xB0" "a", false, 0},
        // Code 26 would end SHOPDATA.EVC for every reader: it is refused.
        FieldCase{"EndOfFileMarkIsRefused", 9, "A\x1a" "B\r", "AB", false, 0},
        FieldCase{"EndOfFileMarkFirstThenEnterIsUnchanged", 9, "\x1a\r", "", true, 0},
        FieldCase{"EndOfFileMarkDoesNotEndShortField", 2, "A\x1a" "BC", "AB", false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The area starts with a longer old value, so the 13 blanks after AB show that editField clears
// the area before it writes its result.
TEST(EditFieldScreen, ShowsOnlyTheCollectedText) {
  SetupRig rig;
  showField(rig.console, kLeft, kRight, kLine, kBlack, "OLDNAME12");
  rig.keys("AB\r");
  selectField(rig.console, kLeft, kRight, kLine, kBlue);
  rig.session.editor.editField(9);
  EXPECT_EQ(rig.text(kLeft, kLine, 15), "AB             ");
  EXPECT_EQ(rig.cell(kLeft, kLine).background(), kLightGrey);
  EXPECT_EQ(rig.cell(kLeft, kLine).foreground(), kBlue);
}

TEST(EditKey, UpperCasesShowsAndReportsEnterAndEscape) {
  struct Case {
    int key;
    int lastKey;
    bool unchanged;
    char shown;
  };
  // The dash is what the field showed beforehand. Enter and Escape must leave it there, although
  // Enter is reported as a space.
  const Case cases[] = {
      {'a', 'A', false, 'A'}, {'7', '7', false, '7'}, {'\r', ' ', true, '-'}, {27, 27, false, '-'}};
  for (const Case& c : cases) {
    SetupRig rig;
    showField(rig.console, kLeft, kLeft + 1, kLine, kBlack, "-");
    rig.terminal.pushKey(c.key);
    selectField(rig.console, kLeft, kLeft + 1, kLine, kBlue);
    rig.session.editor.editKey();
    EXPECT_EQ(rig.session.editor.lastKey(), c.lastKey) << c.key;
    EXPECT_EQ(rig.session.editor.fieldUnchanged(), c.unchanged) << c.key;
    EXPECT_EQ(rig.cell(kLeft, kLine).ch, static_cast<uint8_t>(c.shown)) << c.key;
  }
}

struct LineCase {
  const char* name;
  std::string keys;
  std::string text;
  bool unchanged;
};

class EditLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(EditLineTest, CollectsTheLine) {
  const LineCase& c = GetParam();
  SetupRig rig;
  rig.keys(c.keys);
  selectField(rig.console, 36, 77, 9, kBlue);
  rig.session.editor.editLine();
  EXPECT_EQ(rig.session.editor.fieldUnchanged(), c.unchanged);
  // With the flag set the caller keeps the line it already has, so the text is compared only for a
  // changed line.
  if (!c.unchanged) {
    EXPECT_EQ(rig.session.editor.fieldText(), c.text);
  }
  EXPECT_TRUE(rig.terminal.keys.empty());
}

// A tilde restarts the line only after a first key. In "AB~~C\r" the first tilde drops AB, and the
// second is then the first key of the new line and is kept, giving "~C". The control character
// case passes its length because a plain literal would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditLineTest,
    testing::Values(
        LineCase{"EnterFirstKeepsLine", "\r", "", true},
        LineCase{"EscapeCodeAndName", "\x1bw1My Shop\r", "\x1bw1My\xFFShop", false},
        LineCase{"SpaceFirstIsFiller", " A\r", "\xFF" "A", false},
        LineCase{"TildeThenEnterKeepsLine", "ABC~\r", "", true},
        LineCase{"TildeRestartsTheLine", "ABC~XY\r", "XY", false},
        LineCase{"TildeFirstIsOrdinary", "~A\r", "~A", false},
        LineCase{"TildeAfterRestartIsOrdinary", "AB~~C\r", "~C", false},
        LineCase{"EndOfFileMarkIsRefused", "A\x1a" "B\r", "AB", false},
        LineCase{"EndOfFileMarkFirstThenEnterKeepsLine", "\x1a\r", "", true},
        LineCase{"ControlCharactersAreKept", std::string("\x1b\b\x07\x0a\x00\r", 6),
                 std::string("\x1b\b\x07\x0a\x00", 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Both editors read through the same refusing loop, so one test runs both. The tones 293 and 0 are
// the start and the stop; a missing 0 would mean that the tone was left on.
TEST(RefusedKey, EndOfFileMarkSoundsTheLowToneAndShowsNothing) {
  for (bool line : {false, true}) {
    SetupRig rig;
    rig.keys("A\x1a\r");
    selectField(rig.console, kLeft, kRight, kLine, kBlue);
    if (line)
      rig.session.editor.editLine();
    else
      rig.session.editor.editField(9);
    EXPECT_EQ(rig.scripted.sound.tones, (std::vector<int>{293, 0})) << line;
    EXPECT_EQ(rig.text(kLeft, kLine, 2), "A ") << line;
  }
}

// The 45 keys beyond the limit are still read and shown but not stored, and the editor goes on
// until Enter.
TEST(EditLine, KeepsAtMost255Characters) {
  SetupRig rig;
  rig.keys(std::string(300, 'x') + "\r");
  selectField(rig.console, 36, 77, 9, kBlue);
  rig.session.editor.editLine();
  EXPECT_EQ(rig.session.editor.fieldText(), std::string(255, 'x'));
}

// Twelve letters in ten columns: K and L end up at the start of the only line, while the collected
// text keeps all twelve.
TEST(EditLine, DisplayWrapsWithinTheAreaWithoutTouchingTheText) {
  SetupRig rig;
  rig.keys("ABCDEFGHIJKL\r");
  selectField(rig.console, 36, 45, 9, kBlue);  // ten columns
  rig.session.editor.editLine();
  EXPECT_EQ(rig.session.editor.fieldText(), "ABCDEFGHIJKL");
  EXPECT_EQ(rig.text(36, 9, 10), "KL        ");
  EXPECT_EQ(rig.text(46, 9, 1), " ");  // nothing outside the area
}

// The tilde moves the cursor home without clearing, so XY covers AB and the old CD stays visible
// although it is no longer part of the text.
TEST(EditLine, TildeOvertypesFromTheFirstColumn) {
  SetupRig rig;
  rig.keys("ABCD~XY\r");
  selectField(rig.console, 36, 77, 9, kBlue);
  rig.session.editor.editLine();
  EXPECT_EQ(rig.text(36, 9, 5), "XYCD ");
}

}  // namespace
}  // namespace zemlo
