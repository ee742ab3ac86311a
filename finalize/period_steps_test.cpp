#include "period_steps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/testing/price_list_generator.h"
#include "common/datafiles/price_list.h"
#include "daily_results.h"
#include "salesperson_results.h"
#include "finalize_test_support.h"
#include "screen_frame.h"
#include "working_box.h"

namespace zemlo {
namespace {

class PeriodStepsTest : public ::testing::Test, public FinalizeFixture {
 protected:
  PeriodStepsTest() {
    loadShop();
    writeFile(kPriceListFile, finalizePriceListFile());
    writeSampleJournal();
  }
  int attr(Colour background, Colour foreground) const { return makeAttr(background, foreground); }
};

TEST_F(PeriodStepsTest, WorkingBoxCountsTheEntriesDone) {
  rebuildStockFigures(state);
  EXPECT_EQ(text(33, 11, 15), "W O R K I N G !");
  EXPECT_EQ(text(33, 12, 15), std::string(15, '\xC4'));
  EXPECT_EQ(text(34, 13, 13), "on line     3");
  EXPECT_EQ(attribute(46, 13), attr(kRed, kWhite));
  EXPECT_EQ(text(25, 9, 31), "\xC9" + std::string(29, '\xCD') + "\xBB");
  EXPECT_EQ(attribute(25, 9), attr(kRed, kBlack));
  EXPECT_EQ(text(24, 10, 1), " ");
  EXPECT_EQ(attribute(24, 10), attr(kRed, kBlack));
  EXPECT_EQ(text(57, 9, 1), "\xDC");
  EXPECT_EQ(text(57, 15, 1), "\xDB");
  EXPECT_EQ(text(25, 16, 33), std::string(33, '\xDF'));
  EXPECT_EQ(attribute(57, 12), attr(kBlue, kBlack));
  EXPECT_EQ(text(59, 1, 18), " 3 Feb.95 \xCD 14:05 ");
  EXPECT_FALSE(exists("SOLD.$$$"));
  EXPECT_NE(readFile("SOLD.EVC").find("$CLEAN "), std::string::npos);
}

// The scripted clock moves on a millisecond each time it is read, so the
// pass below takes kEntries ms: the terminal must see the count as it goes,
// but not once for every entry.
TEST_F(PeriodStepsTest, WorkingBoxCountsOnTheTerminalWhileThePassRuns) {
  constexpr int kEntries = 5000;
  writeFile(kPriceListFile, generatePriceList(kEntries));
  const int before = scripted.terminal.presents;
  rebuildStockFigures(state);
  const int presents = scripted.terminal.presents - before;
  EXPECT_GE(presents, kEntries / static_cast<int>(kCountPresentMs) / 2);
  EXPECT_LE(presents, kEntries / static_cast<int>(kCountPresentMs) + 1);
  const std::string shown = scripted.terminal.presented.text(42, 13, 5);
  EXPECT_NE(shown.find_first_of("123456789"), std::string::npos) << "the terminal saw the count under way";
  EXPECT_EQ(text(42, 13, 5), " " + std::to_string(kEntries));
}

// The stock figures read ahead from the start of the day's steps: SOLD.EVC's
// error is thrown by the stock step, after the day's files are written and
// before the working box, and a SOLD.$$$'s in its place (named as SOLD.EVC)
// by the rebuild under the box. Without a price list the rebuild reads
// nothing, and what was read ahead is dropped, its error with it.
TEST_F(PeriodStepsTest, StockFiguresReadAheadThrowAtTheStockStep) {
  const std::string stock =
      " MILK1   20       0       19         5    0.60      0.00  |    0.99       0.00\r\n"
      " BREAD   10    many       0        0    1.10      0.00  |    2.40       0.00\r\n";
  const struct {
    const char* file;
    bool priceList;
    const char* error;
    bool boxShown;
  } cases[] = {{"SOLD.EVC", true, "Runtime error 106 in SOLD.EVC line 2", false},
               {"SOLD.$$$", true, "Runtime error 106 in SOLD.EVC line 2", true},
               {"SOLD.EVC", false, "no error", false}};
  for (const auto& c : cases) {
    clearScreen(state.console(), kBlack);
    std::filesystem::remove(kDayByDayFile);
    writeFile(c.file, stock);
    startReadingPreviousStock(state);
    if (!c.priceList) std::filesystem::remove(kPriceListFile);
    summariseDay(state);
    appendDayRecords(state);
    updateSalespersonFile(state);
    EXPECT_TRUE(exists(kDayByDayFile)) << c.file;
    EXPECT_EQ(runtimeErrorOf([&] { rebuildStockFigures(state); }), c.error) << c.file;
    EXPECT_EQ(text(33, 11, 15) == "W O R K I N G !", c.boxShown) << c.file;
    EXPECT_EQ(readFile(c.file), stock) << c.file;
    std::filesystem::remove(c.file);
  }
}

TEST_F(PeriodStepsTest, PeriodCloseWithoutStockFileSaysSoAndKeepsTheSheet) {
  writeFile("BALANCE.EVC", "BAL-SHEET  Jan.95\r\n");
  writeFile("DAYBYDAY.EVC", "");
  closePeriod(state);
  std::string screen;
  for (int line = 1; line <= 25; ++line) screen += text(1, line, 80);
  EXPECT_NE(screen.find("The file SOLD.EVC not found."), std::string::npos);
  EXPECT_EQ(readFile("BALANCE.EVC"), "BAL-SHEET  Jan.95\r\n");
  EXPECT_TRUE(exists("DAY95Feb.03"));
}

// SOLD.EVC is written closed with the rebuild, but an error the close meets
// reading a rebuilt line is raised at the close step, after the period file
// is made and the salesperson file closed, and after their own errors.
TEST_F(PeriodStepsTest, CloseErrorOfTheRebuiltStockFileWaitsForTheCloseStep) {
  // An expense total the rebuild writes rounded beyond what an amount holds.
  PriceListEntry huge{'$', "HUGE01", "Description               ", {}, {}, 0, 0};
  writeFile(kPriceListFile, finalizePriceListFile() + formatPriceListLine(huge) + "\r\n");
  state.periodCloseWanted = true;
  const struct {
    const char* dayByDay;
    const char* error;
  } cases[] = {{"#x\r\n", "Runtime error 106 in DAYBYDAY.EVC line 1"}, {"", "Runtime error 106 in SOLD.EVC line 4"}};
  for (const auto& c : cases) {
    writeFile("SOLD.EVC", "$HUGE01   0  0 0 0 9223372036854.775807 0 |  0 0\r\n");
    rebuildStockFigures(state);
    writeFile("DAYBYDAY.EVC", c.dayByDay);
    EXPECT_EQ(runtimeErrorOf([&] { closePeriod(state); }), c.error);
    EXPECT_EQ(exists("DAY95Feb.03"), *c.dayByDay == '\0') << c.error;
  }
}

}  // namespace
}  // namespace zemlo
