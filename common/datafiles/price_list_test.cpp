#include "price_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <string>
#include <vector>

#include "common/base/runtime_error.h"
#include "stock_file.h"
#include "common/datafiles/atomic_file.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

PriceListEntry entry(char kind, std::string code, std::string description, int64_t wholesaleCents,
                     int64_t saleCents, int64_t minMax) {
  PriceListEntry e;
  e.kind = kind;
  e.code = code;
  e.description = description;
  e.wholesalePrice = Amount::fromCents(wholesaleCents);
  e.salePrice = Amount::fromCents(saleCents);
  e.minMaxStock = minMax;
  return e;
}

const PriceListEntry kSoap = entry(' ', "SOAP01", "Olive soap                ", 120, 295, 10);
const PriceListEntry kMilk = entry(' ', "MILK  ", "Milk 1 l                  ", 80, 145, 24);
const PriceListEntry kPost = entry('$', "POST  ", "Postage                   ", 0, 0, 0);

std::string priceList(std::initializer_list<PriceListEntry> entries) {
  std::string bytes;
  for (const PriceListEntry& e : entries) bytes += formatPriceListLine(e) + "\r\n";
  return bytes;
}

std::string stockLine(const PriceListEntry& e, int64_t stock) {
  return formatStockRecordLine(e.kind, e.code, e.minMaxStock, stock, e.wholesalePrice, e.salePrice) + "\r\n";
}

TEST(PriceListTest, LineHasTheRecordedColumns) {
  EXPECT_EQ(formatPriceListLine(kSoap), " SOAP01 Olive soap                       1.20       2.95    10");
  EXPECT_EQ(formatPriceListLine(kSoap).size(), 62u);
}

TEST(PriceListTest, WorkingCopyCarriesStockByPosition) {
  std::string list = priceList({kSoap, kMilk, kPost});
  std::string sold = stockLine(kSoap, 7) + stockLine(kMilk, -3);  // shorter than the list
  std::string bytes = formatWorkingPriceList(list, &sold, true);
  std::string soapLine = formatPriceListLine(kSoap) + "   " + "   7\r\n";
  EXPECT_EQ(bytes.substr(0, 71), soapLine);
  EXPECT_EQ(findPriceListEntryIn(bytes, "MILK  ", PriceListLookup::kWithStock)->stock, -3);
  EXPECT_EQ(findPriceListEntryIn(bytes, "POST  ", PriceListLookup::kWithStock)->stock, 0);
}

TEST(PriceListTest, WorkingCopyWithoutStockKeepingOrStockFileEndsInZero) {
  std::string list = priceList({kSoap, kMilk});
  std::string sold = stockLine(kSoap, 7) + stockLine(kMilk, 9);
  for (std::string bytes : {formatWorkingPriceList(list, &sold, false), formatWorkingPriceList(list, nullptr, true)}) {
    EXPECT_EQ(bytes.substr(65, 6), "   0\r\n");
    EXPECT_EQ(bytes.substr(71 + 65, 6), "   0\r\n");
  }
}

TEST(PriceListTest, WorkingCopyCutsLinesTo65Characters) {
  std::string exact = formatPriceListLine(kSoap) + "  1", longer = formatPriceListLine(kMilk) + "   CUT";
  std::string bytes = formatWorkingPriceList(exact + "\r\n" + longer + "\r\n", nullptr, false);
  EXPECT_EQ(bytes, exact + "   0\r\n" + longer.substr(0, 65) + "   0\r\n");
}

// An editor on this system may save PRICELST.EVC with bare LF line ends;
// each line must still become one working line of its own.
TEST(PriceListTest, WorkingCopyKeepsLinesEndedByABareLineFeed) {
  std::string list = formatPriceListLine(kSoap) + "\n" + formatPriceListLine(kMilk) + "\n";
  std::string bytes = formatWorkingPriceList(list, nullptr, false);
  EXPECT_EQ(bytes, priceList({kSoap}).substr(0, 62) + "      0\r\n" + formatPriceListLine(kMilk) + "      0\r\n");
  EXPECT_EQ(findPriceListEntryIn(bytes, "MILK  ", PriceListLookup::kWithStock)->salePrice, Amount::fromCents(145));
}

TEST(PriceListTest, LookupTakesTheFirstMatchExactly) {
  PriceListEntry soapAgain = kSoap;
  soapAgain.salePrice = Amount::fromCents(999);
  std::string bytes = formatWorkingPriceList(priceList({kMilk, kSoap, soapAgain}), nullptr, true);
  std::optional<PriceListEntry> found = findPriceListEntryIn(bytes, "SOAP01", PriceListLookup::kWithStock);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->salePrice, Amount::fromCents(295));
  EXPECT_EQ(found->description, kSoap.description);
  EXPECT_EQ(found->minMaxStock, 10);
  EXPECT_FALSE(findPriceListEntryIn(bytes, "SOAP0", PriceListLookup::kWithStock));
  EXPECT_FALSE(findPriceListEntryIn(bytes, "soap01", PriceListLookup::kWithStock));
}

TEST(PriceListTest, BadNumberBeforeTheMatchStopsWithItsLine) {
  std::string bytes = formatWorkingPriceList(priceList({kSoap, kMilk, kPost}), nullptr, true);
  bytes.replace(71 + 40, 4, "1.x5");  // MILK's wholesale price, line 2
  EXPECT_TRUE(findPriceListEntryIn(bytes, "SOAP01", PriceListLookup::kWithStock));
  try {
    findPriceListEntryIn(bytes, "POST  ", PriceListLookup::kWithStock);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "PRICELST.$$$");
    EXPECT_EQ(e.line(), 2);
  }
}

TEST(PriceListTest, PettyCashLookupStopsAfterMinMax) {
  std::string bytes = formatWorkingPriceList(priceList({kPost, kMilk}), nullptr, true);
  bytes.replace(65, 4, "  ??");  // an unreadable stock count on line 1
  EXPECT_THROW(findPriceListEntryIn(bytes, "MILK  ", PriceListLookup::kWithStock), RuntimeError);
  EXPECT_TRUE(findPriceListEntryIn(bytes, "MILK  ", PriceListLookup::kUpToMinMax));
}

// The working copy's lines are read as one stream of numbers: a working
// line short of a number takes the next line's first.
TEST(PriceListTest, MissingMinMaxShiftsTheNumbersAsASequentialReadDoes) {
  PriceListEntry numbered = entry(' ', "000042", "Numbered code             ", 100, 200, 1);
  std::string noMinMax = formatPriceListLine(kSoap).substr(0, 56);
  std::string bytes = noMinMax + std::string(65 - 56, ' ') + "   5\r\n" +
                      formatWorkingPriceList(priceList({numbered, kMilk}), nullptr, true);
  std::optional<PriceListEntry> soap = findPriceListEntryIn(bytes, "SOAP01", PriceListLookup::kWithStock);
  EXPECT_EQ(soap->minMaxStock, 5);
  EXPECT_EQ(soap->stock, 42);  // the next line's first number; that line is then skipped
  EXPECT_FALSE(findPriceListEntryIn(bytes, "000042", PriceListLookup::kWithStock));
  EXPECT_TRUE(findPriceListEntryIn(bytes, "MILK  ", PriceListLookup::kWithStock));
}

// What a lookup throws, as its report, or "" when it throws nothing.
template <typename Call>
std::string errorOf(Call&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.what();
  }
  return "";
}

// The start-up build refuses a price list line whose numbers a lookup
// could not read from that line's working line, naming the line in
// PRICELST.EVC; every list it takes reads without error at every code.
// Blank lines are harmless wherever they stand.
TEST(PriceListTest, BuildStopsAtALineWhoseNumbersAreNotOnIt) {
  const std::string soap = formatPriceListLine(kSoap), milk = formatPriceListLine(kMilk);
  const std::string post = formatPriceListLine(kPost);
  const std::string text = soap.substr(0, 34);  // kind, code and description
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    long badLine;  // 0: the list is taken
  };
  const Case cases[] = {
      {"junk line from an editor", {soap, milk, "this is a junk line from an editor", post}, 3},
      {"min/max stock number missing", {soap, milk.substr(0, 56), post}, 2},
      {"only the text columns", {text, milk}, 1},
      {"unreadable sale price", {soap, text + "      0.80      1.4x    24", milk}, 2},
      {"a word where the stock count is read", {soap, milk + " x", post}, 2},
      {"numbers past column 65 are cut", {text + std::string(30, ' ') + "1 2 3", milk}, 1},
      {"a number cut in two at column 65", {text + std::string(20, ' ') + "0.60 0.99 20", milk}, 1},
      {"a number ending at column 65, more after it", {text + std::string(19, ' ') + "0.60 0.99 20 x", milk}, 0},
      {"a line filled out past column 65 with blanks", {milk + std::string(30, ' '), post}, 0},
      {"a bad line after blank lines", {soap, "", "", "junk"}, 4},
      {"numbers spaced otherwise", {text + " 1.2 2.95 10", text + "\t0\t0\t0"}, 0},
      {"number forms the reader takes", {text + " +1.20 1E2 -3", milk}, 0},
      {"a fourth number is read as the stock count", {milk + " 7", post}, 0},
      {"an empty line before an article", {soap, "", milk}, 0},
      {"blanks before an article", {soap, "   \t   ", milk, post}, 0},
      {"blank lines at the end", {soap, milk, "", "     "}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string list;
    for (const std::string& line : c.lines) list += line + "\r\n";
    std::string stock = stockLine(kSoap, 3) + stockLine(kMilk, 4);
    const std::string expected =
        c.badLine ? "Runtime error 106 in PRICELST.EVC line " + std::to_string(c.badLine) : "";
    std::string working;
    EXPECT_EQ(errorOf([&] { working = formatWorkingPriceList(list, &stock, true); }), expected);
    if (c.badLine) continue;
    for (const std::string& line : c.lines) {
      if (line.size() < 7) continue;
      for (PriceListLookup lookup : {PriceListLookup::kWithStock, PriceListLookup::kUpToMinMax}) {
        EXPECT_EQ(errorOf([&] { findPriceListEntryIn(working, line.substr(1, 6), lookup); }), "") << line;
        EXPECT_EQ(errorOf([&] { findPriceListEntryIn(working, "NOSUCH", lookup); }), "");
      }
    }
  }
}

// A blank line keeps its place in the working copy, so the lines after it
// keep their stock counts, and reads as an entry of zeros (as finalize reads
// it) that an Enter at an empty code prompt (six spaces) does not find.
TEST(PriceListTest, BlankLineKeepsItsPlaceAndReadsAsZeros) {
  std::string list = priceList({kSoap}) + "\r\n" + priceList({kMilk});
  std::string stock = stockLine(kSoap, 3) + stockLine(kPost, 9) + stockLine(kMilk, 4);
  std::string working = formatWorkingPriceList(list, &stock, true);
  std::optional<PriceListEntry> milk = findPriceListEntryIn(working, "MILK  ", PriceListLookup::kWithStock);
  ASSERT_TRUE(milk);
  EXPECT_EQ(milk->salePrice, Amount::fromCents(145));
  EXPECT_EQ(milk->stock, 4);
  EXPECT_FALSE(findPriceListEntryIn(working, "      ", PriceListLookup::kWithStock));
  EXPECT_FALSE(findPriceListEntryIn(working, "      ", PriceListLookup::kUpToMinMax));
  std::optional<PriceListEntry> blank = findPriceListEntryIn(working, std::string(6, '\xFF'), PriceListLookup::kWithStock);
  ASSERT_TRUE(blank);
  EXPECT_TRUE(blank->isExpense());
  EXPECT_EQ(blank->salePrice, Amount());
  EXPECT_EQ(blank->stock, 9);
}

// The tester's case: a junk line 3 stops the register at start-up, before
// any sale, naming the file the shop edits; no working copy is left half
// made.
TEST(PriceListTest, BuildWithAJunkLineStopsAndLeavesNoNewCopy) {
  TemporaryDirectory dir;
  dir.write(kPriceListFile, priceList({kSoap, kMilk}) + "this is a junk line from an editor\r\n" + priceList({kPost}));
  dir.write(kWorkingPriceListFile, "old\r\n");
  EXPECT_EQ(errorOf([&] { buildWorkingPriceList(true, dir.path()); }), "Runtime error 106 in PRICELST.EVC line 3");
  EXPECT_EQ(dir.read(kWorkingPriceListFile), "old\r\n");
  EXPECT_FALSE(dir.exists(std::string(kWorkingPriceListFile) + ".tmp~"));
}

// A lookup that meets an entry short of numbers reports the line where the
// entry starts, not the line its number reader ran on into: sequentially,
// through the index, and for petty cash.
TEST(PriceListTest, LookupErrorNamesTheLineWhereTheEntryStarts) {
  TemporaryDirectory dir;
  std::string working = formatWorkingPriceList(priceList({kSoap, kMilk}), nullptr, true);
  working += std::string(65, 'j') + "   0\r\n";  // a line that holds one number, line 3
  working += formatWorkingPriceList(priceList({kPost}), nullptr, true);
  dir.write(kWorkingPriceListFile, working);
  for (PriceListLookup lookup : {PriceListLookup::kWithStock, PriceListLookup::kUpToMinMax}) {
    EXPECT_EQ(errorOf([&] { findPriceListEntryIn(working, "POST  ", lookup); }), "Runtime error 106 in PRICELST.$$$ line 3");
    EXPECT_EQ(errorOf([&] { findPriceListEntry("POST  ", lookup, dir.path()); }), "Runtime error 106 in PRICELST.$$$ line 3");
    EXPECT_TRUE(findPriceListEntry("MILK  ", lookup, dir.path()));
  }
}

TEST(PriceListTest, BuildReplacesAStaleWorkingCopy) {
  TemporaryDirectory dir;
  dir.write(kPriceListFile, priceList({kSoap}));
  dir.write(kStockFile, stockLine(kSoap, 4));
  dir.write(kWorkingPriceListFile, "stale\r\n");
  WorkingPriceListBuild build = buildWorkingPriceList(true, dir.path());
  EXPECT_TRUE(build.priceListFound);
  EXPECT_TRUE(build.stockFilePresent);
  EXPECT_TRUE(build.workingCopyBuilt);
  EXPECT_EQ(dir.read(kWorkingPriceListFile), formatWorkingPriceList(priceList({kSoap}), nullptr, false).substr(0, 65) + "   4\r\n");
  EXPECT_FALSE(buildWorkingPriceList(false, dir.path()).stockFilePresent);
}

TEST(PriceListTest, BuildWithoutPriceListKeepsTheOldWorkingCopy) {
  TemporaryDirectory dir;
  dir.write(kWorkingPriceListFile, "kept\r\n");
  WorkingPriceListBuild build = buildWorkingPriceList(true, dir.path());
  EXPECT_FALSE(build.priceListFound);
  EXPECT_FALSE(build.workingCopyBuilt);
  EXPECT_EQ(dir.read(kWorkingPriceListFile), "kept\r\n");
  dir.write(kPriceListFile, priceList({kSoap}));
  EXPECT_FALSE(buildWorkingPriceList(true, dir.path()).stockFilePresent);  // no SOLD.EVC
}

TEST(PriceListTest, BuildStopsAtAnUnreadableStockCountAndKeepsTheOldCopy) {
  TemporaryDirectory dir;
  dir.write(kPriceListFile, priceList({kSoap, kMilk}));
  dir.write(kStockFile, stockLine(kSoap, 4) + " MILK    24       0      1O\r\n");
  dir.write(kWorkingPriceListFile, "old\r\n");
  try {
    buildWorkingPriceList(true, dir.path());
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "SOLD.EVC");
    EXPECT_EQ(e.line(), 2);
  }
  EXPECT_EQ(dir.read(kWorkingPriceListFile), "old\r\n");
  EXPECT_FALSE(dir.exists(std::string(kWorkingPriceListFile) + ".tmp~"));
}

// Larger than the pieces the build reads and writes at a time, with a
// price list line that sits across the first piece's end.
TEST(PriceListTest, BuildOfALargeListIsTheCopyMadeInMemoryAndIsFoundAtOnce) {
  TemporaryDirectory dir;
  std::string list, sold;
  for (int i = 0; i < 20000; ++i) {
    PriceListEntry e = entry(i % 7 ? ' ' : '$', "C" + std::to_string(100000 + i % 15000).substr(1), kSoap.description,
                             i, 2 * i, i % 100);
    list += formatPriceListLine(e) + "\r\n";
    sold += stockLine(e, i - 50);
  }
  dir.write(kPriceListFile, list);
  dir.write(kStockFile, sold);
  ASSERT_TRUE(buildWorkingPriceList(true, dir.path()).workingCopyBuilt);
  const std::string working = dir.read(kWorkingPriceListFile);
  EXPECT_EQ(working, formatWorkingPriceList(list, &sold, true));
  for (const char* code : {"C00000", "C14999", "C07777", "C15000"}) {
    std::optional<PriceListEntry> found = findPriceListEntry(code, PriceListLookup::kWithStock, dir.path());
    std::optional<PriceListEntry> expected = findPriceListEntryIn(working, code, PriceListLookup::kWithStock);
    ASSERT_EQ(found.has_value(), expected.has_value()) << code;
    if (found) {
      EXPECT_EQ(found->stock, expected->stock) << code;  // the first of two lines with the code
    }
  }
}

// Large enough to be read in stripes on two threads (on a machine with
// the processors for them): the copy is the one made in memory, and a bad
// line far into the list stops the build with its own line.
TEST(PriceListTest, BuildOfAListReadInStripesKeepsItsOrderAndItsLines) {
  TemporaryDirectory dir;
  std::string list, sold;
  for (int i = 0; i < 80000; ++i) {
    PriceListEntry e = entry(' ', "C" + std::to_string(100000 + i).substr(1), kSoap.description, i, 2 * i, i % 100);
    list += formatPriceListLine(e) + (i % 3 ? "\r\n" : "\n");
    sold += stockLine(e, i - 50);
  }
  dir.write(kPriceListFile, list);
  dir.write(kStockFile, sold);
  ASSERT_TRUE(buildWorkingPriceList(true, dir.path()).workingCopyBuilt);
  EXPECT_EQ(dir.read(kWorkingPriceListFile), formatWorkingPriceList(list, &sold, true));
  const size_t lineFeeds = 70000;
  size_t at = 0;
  for (size_t i = 0; i < lineFeeds; ++i) at = list.find('\n', at) + 1;
  dir.write(kPriceListFile, list.substr(0, at) + " BAD001 Soap  x1.20 2.95 1\r\n" + list.substr(at));
  try {
    buildWorkingPriceList(true, dir.path());
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "PRICELST.EVC");
    EXPECT_EQ(e.line(), long(lineFeeds) + 1);
  }
}

// The build indexes its lines as it writes them. Where a text's last
// number ends in column 65 and the stock count fills its four columns, the
// two read as one number and the entry runs on into the next line; the
// index must find there what a sequential read of the copy finds.
TEST(PriceListTest, BuildIndexAgreesWithTheCopyWhereACountTouchesTheText) {
  auto text = [](const char* code) { return std::string(" ") + code + std::string(27, ' ') + std::string(19, ' '); };
  const std::string touching = text("TOUCH1") + "0.60 0.99 20";  // 65 characters
  ASSERT_EQ(touching.size(), kWorkingLineText);
  const PriceListEntry numericCode = entry(' ', "000042", kSoap.description, 10, 20, 3);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<int64_t> counts;
  };
  const Case cases[] = {
      {"a short count stands apart", {touching, formatPriceListLine(kMilk)}, {-12, 5}},
      {"a four-digit count joins the number", {touching, formatPriceListLine(kMilk), formatPriceListLine(kPost)}, {1234, 5, 6}},
      {"the joined entry takes the next line's code as its count",
       {formatPriceListLine(kSoap), touching, formatPriceListLine(numericCode), formatPriceListLine(kMilk)},
       {1, 12345, 2, 3}},
      {"a blank text column 65 keeps them apart", {text("SPACE1") + "0.60 0.99 2 ", formatPriceListLine(kMilk)}, {1234, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    std::string list, sold;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      list += c.lines[i] + "\r\n";
      sold += stockLine(kSoap, c.counts[i]);
    }
    dir.write(kPriceListFile, list);
    dir.write(kStockFile, sold);
    ASSERT_TRUE(buildWorkingPriceList(true, dir.path()).workingCopyBuilt);
    const std::string working = dir.read(kWorkingPriceListFile);
    auto outcome = [](auto&& lookup) {
      std::optional<PriceListEntry> e;
      const std::string error = errorOf([&] { e = lookup(); });
      if (!error.empty()) return error;
      return e ? e->code + "|" + e->salePrice.toFixed(2) + "|" + std::to_string(e->minMaxStock) + "|" +
                     std::to_string(e->stock)
               : "not found";
    };
    for (const char* code : {"TOUCH1", "SPACE1", "MILK  ", "POST  ", "SOAP01", "000042", "NOSUCH"}) {
      EXPECT_EQ(outcome([&] { return findPriceListEntry(code, PriceListLookup::kWithStock, dir.path()); }),
                outcome([&] { return findPriceListEntryIn(working, code, PriceListLookup::kWithStock); }))
          << code;
    }
  }
}

// Files may grow to at most this many bytes while the object lives; a
// longer write fails (EFBIG) instead of stopping the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

// The copy is written on a thread while the build formats the lines after
// it. A write that fails stops the build with 101, also when the build has
// met a bad line further on by then (a write of the lines before it failed
// first); a bad line before any write is reported as such. Either way the
// old copy stays whole and no temporary file is left.
TEST(PriceListTest, FailedWriteOfTheCopyStopsTheBuildBeforeLaterLines) {
  struct Case {
    const char* what;
    long junkLine;  // 0: none; the first piece written ends at line 3693
    std::string expected;
  };
  const Case cases[] = {
      {"no bad line", 0, "Runtime error 101 in PRICELST.$$$"},
      {"a bad line just past the first piece", 3720, "Runtime error 101 in PRICELST.$$$"},
      {"a bad line before the first write", 3, "Runtime error 106 in PRICELST.EVC line 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory dir;
    std::string list, sold;
    for (long line = 1; line <= 20000; ++line) {
      list += line == c.junkLine ? "junk\r\n" : formatPriceListLine(kSoap) + "\r\n";
      sold += stockLine(kSoap, line);
    }
    dir.write(kPriceListFile, list);
    dir.write(kStockFile, sold);
    dir.write(kWorkingPriceListFile, "old\r\n");
    {
      FileSizeLimit limit(64 << 10);
      EXPECT_EQ(errorOf([&] { buildWorkingPriceList(true, dir.path()); }), c.expected);
    }
    EXPECT_EQ(dir.read(kWorkingPriceListFile), "old\r\n");
    EXPECT_FALSE(dir.exists(std::string(kWorkingPriceListFile) + ".tmp~"));
  }
}

TEST(PriceListTest, RecordAppendsToBothFilesAndIsFoundAtOnce) {
  TemporaryDirectory dir;
  dir.write(kPriceListFile, priceList({kSoap}));
  buildWorkingPriceList(true, dir.path());
  EXPECT_FALSE(findPriceListEntry("MILK  ", PriceListLookup::kWithStock, dir.path()));
  RecordTargets targets = openRecordTargets(dir.path());
  EXPECT_TRUE(targets.priceList && targets.workingPriceList && targets.stockFile);
  appendPriceListEntry(kMilk, 12, targets, dir.path());
  EXPECT_EQ(dir.read(kPriceListFile), priceList({kSoap, kMilk}));
  std::string working = dir.read(kWorkingPriceListFile);
  EXPECT_EQ(working.substr(71), formatPriceListLine(kMilk) + "    12\r\n");
  std::optional<PriceListEntry> milk = findPriceListEntry("MILK  ", PriceListLookup::kWithStock, dir.path());
  ASSERT_TRUE(milk);
  EXPECT_EQ(milk->stock, 12);
  EXPECT_EQ(dir.read(kStockFile), "");  // created empty, written by appendStockEntry only
}

TEST(PriceListTest, RecordSkipsTargetsThatDidNotOpen) {
  TemporaryDirectory dir;
  RecordTargets onlyList;
  onlyList.priceList = true;
  appendPriceListEntry(kMilk, 1, onlyList, dir.path());
  EXPECT_TRUE(dir.exists(kPriceListFile));
  EXPECT_FALSE(dir.exists(kWorkingPriceListFile));
}

TEST(PriceListTest, CachedLookupFollowsEveryChangeOfTheFile) {
  TemporaryDirectory dir;
  auto find = [&](const char* code) { return findPriceListEntry(code, PriceListLookup::kWithStock, dir.path()); };
  EXPECT_FALSE(find("SOAP01"));  // no working copy
  dir.write(kWorkingPriceListFile, formatWorkingPriceList(priceList({kSoap}), nullptr, true));
  EXPECT_EQ(find("SOAP01")->salePrice, Amount::fromCents(295));
  PriceListEntry dearer = kSoap;
  dearer.salePrice = Amount::fromCents(310);
  dir.write(kWorkingPriceListFile, formatWorkingPriceList(priceList({dearer}), nullptr, true));
  EXPECT_EQ(find("SOAP01")->salePrice, Amount::fromCents(310));  // same size, other bytes
  appendToFile(dir / kWorkingPriceListFile, " BAD001 " + std::string(26, 'd') + " 1.x0 2 3 4\r\n");
  EXPECT_TRUE(find("SOAP01"));
  try {
    find("MILK  ");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_STREQ(e.what(), "Runtime error 106 in PRICELST.$$$ line 2");
  }
  removeWorkingPriceList(dir.path());
  EXPECT_FALSE(dir.exists(kWorkingPriceListFile));
  EXPECT_FALSE(find("SOAP01"));
}

TEST(PriceListTest, CachedLookupSeesAnAppendToALineWithoutItsEnd) {
  TemporaryDirectory dir;
  auto find = [&](const char* code) { return findPriceListEntry(code, PriceListLookup::kWithStock, dir.path()); };
  // The last line lacks its stock count and line end: appended bytes complete it.
  dir.write(kWorkingPriceListFile, formatPriceListLine(kSoap));
  EXPECT_EQ(find("SOAP01")->stock, 0);
  appendToFile(dir / kWorkingPriceListFile, "   8\r\n");
  EXPECT_EQ(find("SOAP01")->stock, 8);
}

TEST(PriceListTest, CachedPettyCashLookupSeesTheLineEndOfACutLine) {
  TemporaryDirectory dir;
  std::string working = formatWorkingPriceList(priceList({kPost, kMilk}), nullptr, true);
  size_t cut = working.find("\r\n");  // line 1 without its line end
  dir.write(kWorkingPriceListFile, working.substr(0, cut));
  auto find = [&](const char* code) { return findPriceListEntry(code, PriceListLookup::kUpToMinMax, dir.path()); };
  EXPECT_TRUE(find("POST  "));
  EXPECT_FALSE(find("MILK  "));
  appendToFile(dir / kWorkingPriceListFile, working.substr(cut));
  EXPECT_TRUE(find("MILK  "));
}

}  // namespace
}  // namespace zemlo
