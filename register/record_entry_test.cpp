// The RECORD TO PRICELIST FUNCTION typed key by key: the lines appended to
// the price list, its working copy and the stock file, and the lookup that
// finds a recorded entry at once.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "article_entry.h"
#include "common/datafiles/stock_file.h"
#include "sale_test_support.h"
#include "side_screens.h"
#include "transaction_commands.h"

namespace zemlo {
namespace {

std::string sp(int n) { return std::string(n, ' '); }
Amount cents(int64_t c) { return Amount::fromCents(c); }

const std::string kMilkLine = formatPriceListLine(article("MILK", "Milk", 99)) + "\r\n";
const std::string kMilkWorking = formatPriceListLine(article("MILK", "Milk", 99)) + "     100\r\n";
const std::string kMilkStock = " MILK     0       0      100         0    0.49                 0.99\r\n";

// The jam article and the postage expense as the three files get them.
const std::string kJamLine = " JAM    Jam, strawberry" + sp(18) + "1.50       3.20    12\r\n";
const std::string kPostLine = "$POST   Postage" + sp(26) + "0.00       0.00     0\r\n";
const std::string kJamStock = " JAM     12       0       24         0    1.50                 3.20\r\n";
const std::string kPostStock = "$POST     0       0        0         0    0.00                 0.00\r\n";
const std::string kJamWorking = kJamLine.substr(0, 62) + "    24\r\n";
const std::string kPostWorking = kPostLine.substr(0, 62) + "     0\r\n";

// Jam confirmed as an article, postage as an expense, then no other.
const char* const kJamAndPostage =
    "jam\r" "jam, strawberry\r" "1.50\r" "3.20\r" "12\r" "24\r" "y" "y"
    "post\r" "postage\r" "0\r" "0\r" "0\r" "0\r" "e" "n";

class RecordTest : public SaleScreenTest {
 protected:
  RecordTest() {
    writeTestFile(directory.file(kPriceListFile), kMilkLine);
    writeTestFile(directory.file(kWorkingPriceListFile), kMilkWorking);
    writeTestFile(directory.file(kStockFile), kMilkStock);
    state.stockFilePresent = true;
    scripted.clock.current = DateTime{2000, 1, 1, 9, 5, 0};
  }
  std::string file(const char* name) const { return readTestFile(directory.file(name)); }
};

TEST_F(RecordTest, ArticleAndExpenseGoToAllThreeFiles) {
  keys(kJamAndPostage);
  runRecordFunction(state);
  EXPECT_EQ(file(kPriceListFile), kMilkLine + kJamLine + kPostLine);
  EXPECT_EQ(file(kWorkingPriceListFile), kMilkWorking + kJamWorking + kPostWorking);
  EXPECT_EQ(file(kStockFile), kMilkStock + kJamStock + kPostStock);
  EXPECT_EQ(text(9, 3, 19), "Sales Person Code >");  // back on the sale screen
  EXPECT_FALSE(priceListHeldOpen());
}

// The lookups of the day read the working copy: an entry recorded after
// earlier lookups is found, with its stock received, and sold at once.
TEST_F(RecordTest, RecordedArticleIsFoundAndSoldAtOnce) {
  ASSERT_TRUE(findPriceListEntry("MILK  "));
  EXPECT_FALSE(findPriceListEntry("JAM   "));
  keys(kJamAndPostage);
  runRecordFunction(state);
  const std::optional<PriceListEntry> jam = findPriceListEntry("JAM   ");
  ASSERT_TRUE(jam);
  EXPECT_EQ(jam->salePrice, cents(320));
  EXPECT_EQ(jam->stock, 24);
  EXPECT_TRUE(findPriceListEntry("POST  ", PriceListLookup::kUpToMinMax)->isExpense());
  keys("y2\r");
  enterArticle(state, "JAM   ");
  EXPECT_EQ(journal(), formatJournalItem(JournalItem{'A', "JAM   ", 2, cents(150), cents(320), cents(320),
                                                     cents(640), 9, 5}) + "\r\n");
}

TEST_F(RecordTest, NoStockLineWithoutTheStockFileAtStartUp) {
  state.stockFilePresent = false;
  keys(kJamAndPostage);
  runRecordFunction(state);
  EXPECT_EQ(file(kStockFile), kMilkStock);
  EXPECT_EQ(file(kPriceListFile), kMilkLine + kJamLine + kPostLine);
}

// A file that will not open for appending is skipped; the others are
// still written.
TEST_F(RecordTest, FileThatCannotBeOpenedIsSkipped) {
  std::filesystem::remove(directory.file(kPriceListFile));
  std::filesystem::create_directory(directory.file(kPriceListFile));
  keys(kJamAndPostage);
  runRecordFunction(state);
  EXPECT_EQ(file(kStockFile), kMilkStock + kJamStock + kPostStock);
  EXPECT_EQ(file(kWorkingPriceListFile).size(), kMilkWorking.size() + 2 * 70);
}

// A file edited by hand may end without the line end of its last line:
// RECORD's lines then start on a line of their own instead of running on
// from it. An empty file gets no blank line first.
struct LastLineCase {
  const char* name;
  size_t cut;         // bytes taken off the end of each file (all of them: npos)
  const char* ended;  // what completes the last line before RECORD's lines
};

class RecordAfterHandEditTest : public RecordTest, public ::testing::WithParamInterface<LastLineCase> {
 protected:
  std::string edited(const std::string& bytes) const {
    return bytes.substr(0, GetParam().cut > bytes.size() ? 0 : bytes.size() - GetParam().cut);
  }
};

TEST_P(RecordAfterHandEditTest, RecordedLinesStartOnANewLine) {
  writeTestFile(directory.file(kPriceListFile), edited(kMilkLine));
  writeTestFile(directory.file(kWorkingPriceListFile), edited(kMilkWorking));
  writeTestFile(directory.file(kStockFile), edited(kMilkStock));
  keys(kJamAndPostage);
  runRecordFunction(state);
  const std::string ended = GetParam().ended;
  EXPECT_EQ(file(kPriceListFile), edited(kMilkLine) + ended + kJamLine + kPostLine);
  EXPECT_EQ(file(kWorkingPriceListFile), edited(kMilkWorking) + ended + kJamWorking + kPostWorking);
  EXPECT_EQ(file(kStockFile), edited(kMilkStock) + ended + kJamStock + kPostStock);
  EXPECT_EQ(findPriceListEntry("JAM   ")->stock, 24);
}

INSTANTIATE_TEST_SUITE_P(LastLine, RecordAfterHandEditTest,
                         ::testing::Values(LastLineCase{"WithoutLineEnd", 2, "\r\n"},
                                           LastLineCase{"EndingInCarriageReturn", 1, "\n"},
                                           LastLineCase{"EmptyFiles", std::string::npos, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// An editor may end a file with the end-of-file mark, and junk may follow
// one. Every reader stops at the first mark, so RECORD's lines go in before
// it: the entries are sold today and are still in the price list at the
// next start, each paired with its own stock line. The mark and what
// follows it stay behind the new lines.
TEST_F(RecordTest, EntriesRecordedBeforeAnEndOfFileMarkAreThereAtTheNextStart) {
  struct Case {
    const char* name;
    std::string priceListTail, workingTail, stockTail;
  };
  const std::string junk = "\x1a" "junk \r\n$JUNK 1 2 3\r\n";
  const Case cases[] = {
      {"all three end in a mark", "\x1a", "\x1a", "\x1a"},
      {"only the price list", "\x1a", "", ""},
      {"only the stock file", "", "", "\x1a"},
      {"junk after marks", junk, junk, junk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTestFile(directory.file(kPriceListFile), kMilkLine + c.priceListTail);
    writeTestFile(directory.file(kWorkingPriceListFile), kMilkWorking + c.workingTail);
    writeTestFile(directory.file(kStockFile), kMilkStock + c.stockTail);
    keys(kJamAndPostage);
    runRecordFunction(state);
    EXPECT_EQ(findPriceListEntry("JAM   ")->stock, 24);  // sold today
    EXPECT_EQ(file(kPriceListFile), kMilkLine + kJamLine + kPostLine + c.priceListTail);
    EXPECT_EQ(file(kWorkingPriceListFile), kMilkWorking + kJamWorking + kPostWorking + c.workingTail);
    EXPECT_EQ(file(kStockFile), kMilkStock + kJamStock + kPostStock + c.stockTail);
    ASSERT_TRUE(buildWorkingPriceList(true).workingCopyBuilt);  // the next start
    const std::optional<PriceListEntry> jam = findPriceListEntry("JAM   ");
    ASSERT_TRUE(jam);
    EXPECT_EQ(jam->stock, 24);
    EXPECT_EQ(findPriceListEntry("MILK  ")->stock, 100);
    EXPECT_TRUE(findPriceListEntry("POST  ", PriceListLookup::kUpToMinMax)->isExpense());
  }
}

// "N" and "L" at the confirmation record nothing; Escape at the code and
// "N" leave at once.
TEST_F(RecordTest, NothingRecordedWithoutYOrE) {
  keys("jam\rjam\r1\r2\r3\r4\rn" "y" "jam\rjam\r1\r2\r3\r4\rl" "y" "\x1b" "n");
  runRecordFunction(state);
  EXPECT_EQ(file(kPriceListFile), kMilkLine);
  EXPECT_EQ(file(kWorkingPriceListFile), kMilkWorking);
  EXPECT_EQ(file(kStockFile), kMilkStock);
}

// A code recorded again gets a second line; lookups keep the first.
TEST_F(RecordTest, ExistingCodeRecordedTwiceKeepsTheFirst) {
  keys("milk\rmilk\r1\r1.50\r0\r0\ry" "n");
  runRecordFunction(state);
  EXPECT_EQ(file(kPriceListFile).size(), 2 * kMilkLine.size());
  EXPECT_EQ(findPriceListEntry("MILK  ")->salePrice, cents(99));
}

// During a sale RECORD is refused: the sale is finished first, so that its
// item records get their total record.
TEST_F(RecordTest, RefusedWhileASaleIsInProgress) {
  state.saleInProgress = true;
  EXPECT_EQ(dispatchCode(state, "RECORD").outcome, CodeOutcome::kBackToCodePrompt);
  EXPECT_EQ(text(9, 7, 26), "Can't mix RECORD and SALES");
  EXPECT_EQ(colourAt(9, 7), makeAttr(kFieldBackground, kRed));
  EXPECT_EQ(count(kLowToneHz), 1);
  EXPECT_EQ(file(kPriceListFile), kMilkLine);
  state.saleInProgress = false;
  keys("\x1bn");
  EXPECT_EQ(dispatchCode(state, "RECORD").outcome, CodeOutcome::kNewTransaction);
}

// The end-of-file mark (Ctrl+Z) typed into the code or the description
// would end the price list for every later reader, losing the entries
// after it (finalize dropped their stock lines): refused, asked again.
TEST_F(RecordTest, CodeOrDescriptionThatWouldBreakTheFileIsAskedAgain) {
  keys("j\x1a\r" "jam\r" "jam\x1a, strawberry\r" "jam, strawberry\r" "1.50\r" "3.20\r" "12\r" "24\r" "y" "n");
  runRecordFunction(state);
  EXPECT_EQ(file(kPriceListFile), kMilkLine + kJamLine);
  EXPECT_EQ(file(kStockFile), kMilkStock + kJamStock);
  EXPECT_EQ(count(kLowToneHz), 2);
}

// A code the article prompt never looks up - a command word, F - would
// make an article that can never be sold, and a blank code (Enter at once)
// one that Enter alone at the article prompt sells: asked again.
TEST_F(RecordTest, CodeThatCannotBeSoldIsAskedAgain) {
  keys("\r" "new\r" "f\r" "drawer" "record" "jam\r" "jam, strawberry\r" "1.50\r" "3.20\r" "12\r" "24\r" "y" "n");
  runRecordFunction(state);
  EXPECT_EQ(file(kPriceListFile), kMilkLine + kJamLine);
  EXPECT_EQ(count(kLowToneHz), 5);
}

// A stock line holds a wholesale price up to 9999.99 with a blank before
// it; a dearer one ran into the sold-to-date figure and broke the line for
// finalize. Refused with the low tone and asked again; 9999.99 is taken.
TEST_F(RecordTest, WholesalePriceTooDearForTheStockLineIsAskedAgain) {
  keys("jam\r" "jam, strawberry\r" "10000\r" "12345.67\r" "1E4\r" "9999.99\r" "3.20\r" "12\r" "24\r" "y" "n");
  runRecordFunction(state);
  EXPECT_EQ(count(kLowToneHz), 3);
  EXPECT_EQ(file(kStockFile), kMilkStock + " JAM     12       0       24         0 9999.99                 3.20\r\n");
  EXPECT_EQ(findPriceListEntry("JAM   ")->wholesalePrice, cents(999999));
}

}  // namespace
}  // namespace zemlo
