// Every way back in the four side screens: keys typed up to a cancel or a
// refused entry, and the field the screen waits in afterwards (by the
// cursor's place on the screen). A refused entry also sounds the low tone.
#include <functional>

#include <gtest/gtest.h>

#include "common/console/scripted_terminal.h"
#include "sale_test_support.h"
#include "side_screens.h"
#include "transaction_commands.h"

namespace zemlo {
namespace {

enum class Screen { kReturn, kPetty, kNew, kRecord };

// One script of keys and the place it must end at. ReturnRefusedWholesale and ReturnEmptySalePrice
// both expect 60, 7, the wholesale field: the first has stayed there, the second has stepped back
// to it.
struct CancelCase {
  const char* name;
  Screen screen;
  const char* keys;
  int column, line;  // where the cursor waits for the next key
  // False only means that tones are not checked; the entry may still be refused, as abc is in
  // ReturnRefusedWholesale.
  bool refused = false;  // the last entry is refused with one low tone
};

// A case is expected to leave through the exception thrown when its keys run out, not by a return
// from the screen.
void run(RegisterState& state, Screen screen) {
  switch (screen) {
    case Screen::kReturn: runReturnScreen(state); break;
    case Screen::kPetty: runPettyCashScreen(state); break;
    // Goes through the command word because the new-article screen itself returns once an article
    // is confirmed, and the quantity is asked after that. NewEmptyQuantity and NewLineTooLong type
    // on into that quantity, so calling the screen alone would end too early for them. The word is
    // padded with blanks to six characters, like the article codes in the journal.
    case Screen::kNew: dispatchCode(state, "NEW   "); break;
    case Screen::kRecord: runRecordFunction(state); break;
  }
}

class SideCancelTest : public SaleScreenTest, public ::testing::WithParamInterface<CancelCase> {
 protected:
  SideCancelTest() {
    PriceListEntry clean = article("CLEAN", "Cleaning materials", 0);
    // CLEAN gives the petty-cash cases a code they can find; a paid-out expense carries the same
    // kind in the journal. The code nosuch is not put in this list, so that PettyUnknownCode has
    // something to miss.
    clean.kind = '$';
    writeWorkingPriceList({clean});
  }
};

TEST_P(SideCancelTest, LandsInTheField) {
  const CancelCase& c = GetParam();
  keys(c.keys);
  // Thrown when the screen asks for a key the script no longer has, which leaves the cursor in the
  // field that is waiting. A screen that returned instead would fail here, and the checks below
  // would still run, since EXPECT does not end the test.
  EXPECT_THROW(run(state, c.screen), ScriptExhausted);
  const ScreenModel& screen = scripted.console.screen();
  EXPECT_EQ(screen.cursorColumn, c.column);
  EXPECT_EQ(screen.cursorLine, c.line);
  if (c.refused) {
    // Exactly one tone: the refusal sounds once, and asking the field again must add none.
    EXPECT_EQ(count(kLowToneHz), 1);
  }
}

// An article typed up to its confirmation (returns, new article), and an
// entry up to its min/max stock number (RECORD).
#define ARTICLE_TYPED "bread\r" "bread\r" "6\r" "12.37\r"
// Macros rather than constants, because the cases join them to further keys by placing string
// literals side by side.
#define RECORD_ITEM "jam\r" "jam\r" "1.50\r" "3.20\r"

// In RECORD an empty line steps back one field and a refused one stays. Its fields stand two lines
// apart, wholesale on 11 and sale price on 13: after 1.50 an empty sale price lands on 11, while
// -3.20 stays on 13. The code nosuch fills six characters and is taken without \r. In a new case,
// split the literal after \x1b if the next key is a digit or a letter from a to f, since a hex
// escape takes in every hex digit that follows; \x1by works because y is not one.
INSTANTIATE_TEST_SUITE_P(
    Paths, SideCancelTest,
    ::testing::Values(
        CancelCase{"ReturnEscapeAtDescription", Screen::kReturn, "\x1b", 44, 5},
        CancelCase{"ReturnEscapeAtCode", Screen::kReturn, "bread\r\x1b", 44, 5},
        CancelCase{"ReturnEmptyWholesale", Screen::kReturn, "bread\rbread\r\r", 31, 7},
        CancelCase{"ReturnRefusedWholesale", Screen::kReturn, "bread\rbread\rabc\r", 60, 7},
        CancelCase{"ReturnEmptySalePrice", Screen::kReturn, "bread\rbread\r6\r\r", 60, 7},
        CancelCase{"ReturnEscapeAtConfirmation", Screen::kReturn, ARTICLE_TYPED "\x1b", 60, 9},
        CancelCase{"ReturnNDropsTheItem", Screen::kReturn, ARTICLE_TYPED "n", 44, 5},
        CancelCase{"ReturnEmptyQuantity", Screen::kReturn, ARTICLE_TYPED "y\r", 36, 9},
        CancelCase{"ReturnEscapeAtAnyOther", Screen::kReturn, ARTICLE_TYPED "y1\r\x1b", 69, 11},
        CancelCase{"ReturnYAtAnyOther", Screen::kReturn, ARTICLE_TYPED "y1\ry", 44, 5},
        CancelCase{"ReturnWrongRefundKey", Screen::kReturn, ARTICLE_TYPED "y1\rnx", 69, 11},
        CancelCase{"PettyEscapeAtCode", Screen::kPetty, "\x1b", 64, 10},
        CancelCase{"PettyUnknownCode", Screen::kPetty, "nosuch", 64, 10},
        CancelCase{"PettyEmptyAmount", Screen::kPetty, "clean\r\r", 31, 6},
        CancelCase{"PettyRefusedAmount", Screen::kPetty, "clean\rabc\r", 42, 8},
        CancelCase{"PettyEscapeAtConfirmation", Screen::kPetty, "clean\r5\r\x1b", 42, 8},
        CancelCase{"PettyNAtConfirmation", Screen::kPetty, "clean\r5\rn", 31, 6},
        CancelCase{"PettyEscapeAtAnother", Screen::kPetty, "clean\r5\ry\x1b", 64, 10},
        CancelCase{"NewEscapeAtDescription", Screen::kNew, "\x1b", 40, 6},
        CancelCase{"NewEscapeAtCode", Screen::kNew, "bread\r\x1b", 40, 6},
        CancelCase{"NewEmptyWholesale", Screen::kNew, "bread\rbread\r\r", 28, 8},
        CancelCase{"NewEmptySalePrice", Screen::kNew, "bread\rbread\r6\r\r", 55, 8},
        CancelCase{"NewEscapeAtConfirmation", Screen::kNew, ARTICLE_TYPED "\x1b", 55, 10},
        CancelCase{"NewNAtConfirmation", Screen::kNew, ARTICLE_TYPED "n", 55, 10},
        CancelCase{"NewEmptyQuantity", Screen::kNew, ARTICLE_TYPED "y\r", 40, 6},
        CancelCase{"NewLineTooLong", Screen::kNew, "bread\rbread\r0\r9999999\ry2\r", 40, 6},
        CancelCase{"RecordEscapeAtCode", Screen::kRecord, "\x1b", 46, 21},
        CancelCase{"RecordEscapeAtDescription", Screen::kRecord, "jam\r\x1b", 46, 7},
        CancelCase{"RecordEmptyWholesale", Screen::kRecord, "jam\rjam\r\r", 46, 9},
        CancelCase{"RecordEmptySalePrice", Screen::kRecord, "jam\rjam\r1.50\r\r", 46, 11},
        CancelCase{"RecordEmptyMinMax", Screen::kRecord, RECORD_ITEM "\r", 46, 13},
        CancelCase{"RecordRefusedMinMax", Screen::kRecord, RECORD_ITEM "10000\r", 46, 15},
        CancelCase{"RecordEmptyStock", Screen::kRecord, RECORD_ITEM "5\r\r", 46, 15},
        CancelCase{"RecordEscapeAtConfirmation", Screen::kRecord, RECORD_ITEM "5\r10\r\x1b", 46, 17},
        CancelCase{"RecordNAtConfirmation", Screen::kRecord, RECORD_ITEM "5\r10\rn", 46, 21},
        CancelCase{"RecordEscapeAtAnyOther", Screen::kRecord, "\x1b\x1b", 46, 21},
        CancelCase{"RecordYAtAnyOther", Screen::kRecord, "\x1by", 46, 7},
        // Entries a cashier cannot mean are refused where they were typed.
        CancelCase{"PettyNegativeAmount", Screen::kPetty, "clean\r-5\r", 42, 8, true},
        CancelCase{"ReturnLineTooLong", Screen::kReturn, "bread\rbread\r0\r9999999\ry2\r", 33, 11, true},
        CancelCase{"RecordNegativeWholesale", Screen::kRecord, "jam\rjam\r-1.50\r", 46, 11, true},
        CancelCase{"RecordNegativeSalePrice", Screen::kRecord, "jam\rjam\r1.50\r-3.20\r", 46, 13, true},
        CancelCase{"RecordNegativeMinMax", Screen::kRecord, RECORD_ITEM "-5\r", 46, 15, true},
        CancelCase{"RecordNegativeStock", Screen::kRecord, RECORD_ITEM "5\r-10\r", 46, 17, true}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
