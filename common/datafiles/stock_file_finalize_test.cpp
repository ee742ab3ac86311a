/*
 * Checks the reading and writing of stock lines and price list lines against two kinds of
 * expectation: literal lines, and slower references built here from the plain token reader and
 * field writer. Entries made in code are formatted to bytes, walked with DataLines, read back by
 * the function under test and compared. The comparisons against the token reader share one list of
 * regular and irregular lines, and they turn results and errors alike into text, so a failing read
 * must fail in the same way on both sides. Further tests fill the stock index by different routes
 * and in different orders, and compare the period close written directly from an entry with the
 * line written, read and rewritten.
 */
#include "stock_file_finalize.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/base/runtime_error.h"
#include "common/testing/error_outcome.h"
#include "price_list_finalize.h"

namespace zemlo {
namespace {

// The sample article is consistent in itself: 4 sold at 2.50 gives 10.00 and at 3.99 gives 15.96.
// Several tests spell out its formatted line in full or cut it at fixed columns, so a change to
// any value or width here means changing those texts and offsets too.
StockEntry article() {
  StockEntry e;
  e.code = "ABC123";
  e.minMaxStock = 10;
  e.soldThisPeriod = 4;
  e.stock = 16;
  e.soldToDate = 104;
  e.wholesalePrice = Amount::fromCents(250);
  e.periodValueWholesale = Amount::fromCents(1000);
  e.salePrice = Amount::fromCents(399);
  e.periodValueSale = Amount::fromCents(1596);
  return e;
}

TEST(FinalizeStockLineTest, ArticleAndExpenseLinesKeepTheirColumns) {
  EXPECT_EQ(formatFinalizeStockLine(article()),
            " ABC123  10       4       16       104    2.50     10.00  |    3.99      15.96");
  // Only the total is set. The sale price and the period values do not show in an expense line,
  // where fixed filler text takes their place.
  StockEntry expense;
  expense.kind = '$';
  expense.code = "GAS   ";
  expense.wholesalePrice = Amount::fromCents(-4250);
  EXPECT_EQ(formatFinalizeStockLine(expense),
            "$GAS      0       0        0         0  -42.50         0  |       0          0");
  StockEntry negative = article();
  negative.stock = -3;
  negative.soldThisPeriod = 0;
  // One millionth below zero must come out as 0.00 with no minus sign left in front.
  negative.periodValueWholesale = negative.periodValueSale = Amount::fromMicros(-1);  // rounds to zero
  EXPECT_EQ(formatFinalizeStockLine(negative),
            " ABC123  10       0       -3       104    2.50      0.00  |    3.99       0.00");
}

// Every amount column is written as the writer writes it with two
// decimals: whole cents, halves rounded away from zero, the ends of the range.
TEST(FinalizeStockLineTest, AmountsAreWrittenAsTheWriterRoundsThem) {
  // An amount counts millionths, so 10000 is one cent. 5000 and -5000 are exact halves and become
  // 0.01 and -0.01, while -4999 falls short of a half and becomes 0.00. The extreme values show
  // that rounding does not overflow the 64-bit range.
  for (int64_t micros : {int64_t(0), int64_t(-1), int64_t(-5000), int64_t(5000), int64_t(-4999), int64_t(10000),
                         int64_t(-990000), int64_t(123456780000), int64_t(1234567), INT64_MAX, INT64_MIN,
                         INT64_MIN + 10000 * 922}) {
    StockEntry e = article();
    e.wholesalePrice = e.periodValueWholesale = e.salePrice = e.periodValueSale = Amount::fromMicros(micros);
    const Amount a = Amount::fromMicros(micros);
    DataWriter w;
    // The four amount columns are 7, 9, 8 and 10 wide. The counts before them are fixed text, so a
    // difference can only come from an amount or its separators.
    w.text(" ABC123  10       4       16       104").character(' ').amount(a, 2, 7).character(' ').amount(a, 2, 9);
    w.text("  |").amount(a, 2, 8).character(' ').amount(a, 2, 10);
    EXPECT_EQ(formatFinalizeStockLine(e), w.bytes()) << micros;
  }
}

TEST(FinalizeStockLineTest, LargeCountsWidenTheirFieldsAndStayReadable) {
  StockEntry e = article();
  // Eleven digits in a column of nine push the rest of the line two characters to the right, and
  // the value does not fit 32 bits. A reader that cut the count out by column would lose digits.
  e.soldToDate = 12345678901;
  std::string line = formatFinalizeStockLine(e) + "\r\n";
  DataLines lines(line, kStockFile);
  ASSERT_TRUE(lines.next());
  EXPECT_EQ(readStockCloseLine(lines).entry.soldToDate, 12345678901);
}

TEST(StockCopyTest, ResetsSoldThisPeriodInBothLineForms) {
  // The RECORD line already has 0 sold this period, so its copy must equal the line itself. In the
  // finalize line only the 4 turns into 0; the period values 10.00 and 15.96 stay as they were.
  std::string record = formatStockRecordLine(' ', "ABC123", 10, 20, Amount::fromCents(250), Amount::fromCents(399));
  std::string finalize = formatFinalizeStockLine(article());
  std::string copy = formatStockCopy(record + "\r\n" + finalize + "\r\n");
  EXPECT_EQ(copy, record + "\r\n" +
                      " ABC123  10       0       16       104    2.50     10.00  |    3.99      15.96\r\n");
  // The token after column 11 has to be a number even though its value is thrown away, so a word
  // there stops the copy.
  EXPECT_THROW(formatStockCopy(" ABC123  10    four\r\n"), RuntimeError);
}

TEST(StockFileIndexTest, LastLineGivesStockAndAmountAndAllLinesSoldToDate) {
  // ABC123 has a finalize line with stock 16 and 104 sold to date, then a RECORD line with stock
  // 30 and none sold. The later line gives the stock and the price 2.60, and the sold counts add
  // up to 104 + 0.
  std::string copy = formatFinalizeStockLine(article()) + "\r\n" +
                     formatStockRecordLine(' ', "ABC123", 5, 30, Amount::fromCents(260), Amount::fromCents(400)) +
                     "\r\n" + formatStockRecordLine(' ', "OTHER ", 5, 7, Amount::fromCents(1), Amount::fromCents(2)) +
                     "\r\n" + "$BAD     0       0    oops\r\n";
  // Building the index succeeds although the fourth line has a word where its stock should be. The
  // error is kept with its code and thrown only when that code is asked for, under the default
  // file name SOLD.$$$.
  StockFileIndex index(copy);
  EXPECT_EQ(index.previousFor("ABC123"), (PreviousStock{30, 104, Amount::fromCents(260)}));
  EXPECT_EQ(index.previousFor("NOSUCH"), PreviousStock{});
  try {
    // Codes are asked for as they stand in the line, padded with blanks to six characters.
    index.previousFor("BAD   ");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.file(), "SOLD.$$$");
    EXPECT_EQ(e.line(), 4);
  }
}

// Lines of a code far apart, in batches read ahead of the index: each
// code's figures and its first error are those of a reading in order.
TEST(StockFileIndexTest, CodesSpreadOverManyBatchesKeepTheirFiguresAndFirstError) {
  constexpr int kCodes = 500, kRounds = 7;
  // The codes run from C10000 to C10499, so each fills the six-character code field exactly.
  auto codeOf = [](int k) { return "C" + std::to_string(10000 + k); };
  std::string bytes;
  for (int round = 0; round < kRounds; ++round) {
    for (int k = 0; k < kCodes; ++k) {
      // Six codes (k = 3, 100, 197 and so on up to 488) have readable lines in rounds 0 and 1 and
      // unreadable ones from round 2 on. Both shapes of bad line are used, and the later ones must
      // not replace the first error.
      if (k % 97 == 3 && round >= 2) {
        bytes += " " + codeOf(k) + (round == 2 ? "  10    bad\r\n" : "   1 x\r\n");
        continue;
      }
      StockEntry e = article();
      e.code = codeOf(k);
      // Every fourth code repeats its counts, which count once.
      e.stock = k % 4 == 0 ? k : round * 1000 + k;
      e.soldToDate = k % 2 == 1 ? round : 5;
      e.wholesalePrice = Amount::fromCents(round * 100 + k);
      bytes += formatFinalizeStockLine(e) + "\r\n";
    }
  }
  const StockFileIndex index(bytes);
  // The index looks first at the place after the last code found, which suits the order of the
  // file. The second pass steps by 7, which shares no factor with 500, so it still visits each
  // code once but keeps defeating that guess.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kCodes; ++i) {
      const int k = pass == 0 ? i : (i * 7) % kCodes;  // in the file's order, then out of it
      SCOPED_TRACE(codeOf(k));
      if (k % 97 == 3) {
        try {
          index.previousFor(codeOf(k));
          ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
          EXPECT_EQ(e.line(), 2 * kCodes + k + 1);
        }
        continue;
      }
      // Where k is a multiple of 4, the seven lines agree in stock and sold to date, so their 5
      // counts once. Odd codes add 0 + 1 + ... + 6 = 21. The other even codes also sell 5 each
      // round, but with a different stock each time, so all seven count: 35.
      const int64_t sold = k % 4 == 0 ? 5 : k % 2 == 1 ? 21 : 35;
      const int64_t stock = k % 4 == 0 ? k : 6000 + k;
      // Stock and price come from the last round, number 6: 6000 + k for a code whose stock
      // changes, and 600 + k cents.
      EXPECT_EQ(index.previousFor(codeOf(k)), (PreviousStock{stock, sold, Amount::fromCents(600 + k)}));
    }
  }
}

TEST(StockCloseLineTest, ClearsExpenseTotalsAndKeepsArticleLines) {
  StockEntry expense;
  expense.kind = '$';
  expense.code = "GAS   ";
  expense.soldToDate = 3;
  expense.wholesalePrice = Amount::fromCents(-4250);
  // The third line has an unknown kind, and its counts stand left of their usual columns. The
  // rewrite gives it a blank kind and puts the numbers back into their columns, while the text
  // after the price is carried over untouched.
  std::string bytes = formatFinalizeStockLine(expense) + "\r\n" + formatFinalizeStockLine(article()) + "\r\n" +
                      "xODD    1       2        3         4    1.00 rest\r\n";
  DataLines lines(bytes, kStockFile);
  // Each line is formatted before the walker moves on, because the rest of a read line is a view
  // into the walker's current line.
  std::vector<std::string> out;
  while (lines.next()) out.push_back(formatStockCloseLine(readStockCloseLine(lines)));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "$GAS      0       0        0         3    0.00         0  |       0          0");
  EXPECT_EQ(out[1], formatFinalizeStockLine(article()));
  EXPECT_EQ(out[2], " ODD      1       2        3         4    1.00 rest");
}

// The numbers are read whole from column 35 on: a wholesale price of a
// million, which RECORD writes from column 36, and a hand-written price
// that starts right after the description, in column 35, as the register
// reads it.
TEST(FinalizePriceListTest, ReadsNumbersWholeFromColumn35) {
  // Descriptions are padded to 26 characters. With the kind, the six-character code and a blank
  // before them they end at column 34, so the numbers begin in column 35 at the earliest.
  PriceListEntry statue{' ', "BIG001", "Golden statue             ", Amount::fromInteger(1000000),
                        Amount::fromInteger(1500000), 2, 0};
  PriceListEntry petrol{'$', "GAS   ", "Petrol                    ", Amount::fromCents(1250),
                        Amount::fromCents(1300), 0, 0};
  std::string bytes = formatPriceListLine(statue) + "\r\n" + formatPriceListLine(petrol) + "\r\n" + " SHORT\r\n" +
                      " WINE   Red wine 750ml" + std::string(12, ' ') + "15.00 22.99 6\r\n";
  // Guards the test data itself: if the price moved off offset 34, counted from 0, the line would
  // no longer test a number that touches the description.
  ASSERT_EQ(bytes.find("15.00") - bytes.find(" WINE"), 34u);  // column 35
  DataLines lines(bytes, kPriceListFile);
  ASSERT_TRUE(lines.next());
  PriceListEntry big = readFinalizePriceListLine(lines);
  EXPECT_EQ(big.code, "BIG001");
  EXPECT_EQ(big.wholesalePrice, Amount::fromInteger(1000000));
  EXPECT_EQ(big.salePrice, Amount::fromInteger(1500000));
  EXPECT_EQ(big.minMaxStock, 2);
  ASSERT_TRUE(lines.next());
  PriceListEntry gas = readFinalizePriceListLine(lines);
  EXPECT_TRUE(gas.isExpense());
  EXPECT_EQ(gas.wholesalePrice, Amount::fromCents(1250));
  ASSERT_TRUE(lines.next());
  PriceListEntry shortLine = readFinalizePriceListLine(lines);  // numbers missing: 0, not the next line's
  EXPECT_EQ(shortLine.code, "SHORT ");
  EXPECT_EQ(shortLine.minMaxStock, 0);
  ASSERT_TRUE(lines.next());
  PriceListEntry wine = readFinalizePriceListLine(lines);
  EXPECT_EQ(wine.code, "WINE  ");
  EXPECT_EQ(wine.wholesalePrice, Amount::fromCents(1500));
  EXPECT_EQ(wine.salePrice, Amount::fromCents(2299));
  EXPECT_EQ(wine.minMaxStock, 6);
  EXPECT_FALSE(lines.next());
}

// The stock and price list lines read from their columns and written into
// them give what the token-by-token reading and the field-by-field writing
// give, on plain lines and on every kind of line that is not plain.

// The second line of a file, its first a plain one, so that an error
// names line 2.
std::string secondLine(const std::string& line) {
  // Tests call next() twice to reach the line under test. The code FIRST differs from the codes
  // tested, so its figures do not mix with theirs in an index.
  return formatStockRecordLine(' ', "FIRST ", 1, 2, Amount::fromCents(3), Amount::fromCents(4)) + "\r\n" + line +
         "\r\n";
}

// Lines whose numbers stand plainly in their columns, and lines where they
// do not: signs, widened and moved fields, missing fields, tabs, trailing
// blanks, long values, expense lines, junk.
std::vector<std::string> awkwardStockLines() {
  const StockEntry e = article();
  StockEntry expense = e;
  expense.kind = '$';
  expense.wholesalePrice = Amount::fromCents(-4250);
  StockEntry wide = e;
  wide.soldToDate = 123456789012;
  StockEntry negative = e;
  // Each of these values fills its column exactly: -999 takes 4, -9999999 takes 8 and -999.99
  // takes 7. No blank separates the code from the min/max column, so the minus sign follows the
  // code directly.
  negative.minMaxStock = -999;
  negative.stock = -9999999;
  negative.wholesalePrice = Amount::fromCents(-99999);
  StockEntry dear = e;
  dear.wholesalePrice = Amount::fromInteger(123456789012);
  const std::string plain = formatFinalizeStockLine(e);
  std::vector<std::string> lines;
  // Counts of every length in each field, widening it where they must.
  for (int64_t count : {int64_t(0), int64_t(7), int64_t(-7), int64_t(42), int64_t(-999), int64_t(9999),
                        int64_t(-10000), int64_t(1234567), int64_t(-1234567), int64_t(12345678), int64_t(99999999),
                        int64_t(-99999999), int64_t(123456789), int64_t(1000000000)}) {
    StockEntry c = e;
    // The remainder keeps the sign of the count, so -1234567 gives -4567, five characters in a
    // column of four. Sold to date takes the opposite sign of stock, so each line mixes signs.
    c.minMaxStock = count % 10000;
    c.soldThisPeriod = count / 10;
    c.stock = count;
    c.soldToDate = -count;
    lines.push_back(formatFinalizeStockLine(c));
    lines.push_back(formatStockRecordLine(' ', "ABC123", count % 1000, count, Amount::fromCents(count), {}));
  }
  // The cuts follow the columns: 46 characters end right after the wholesale price, 45 drop its
  // last digit, and 20 stop before the stock. The two spliced lines overwrite the blank between
  // columns, so that 10 and 12345678 join into the one token 1012345678, and 4 and -12345678 into
  // 4-12345678.
  lines.insert(lines.end(), {
      plain,
      plain + "   ",
      plain.substr(0, 46),
      plain.substr(0, 45),
      plain.substr(0, 20),
      " ABC",
      "",
      formatFinalizeStockLine(expense),
      formatFinalizeStockLine(wide),
      formatFinalizeStockLine(negative),
      formatFinalizeStockLine(dear),
      formatStockRecordLine(' ', "ABC123", 10, 20, Amount::fromCents(250), Amount::fromCents(399)),
      // A full count field runs on from the one before it.
      formatStockRecordLine(' ', "ABC123", 10, 123456789, Amount::fromCents(250), Amount::fromCents(399)),
      formatStockRecordLine(' ', "ABC123", 10, 5, Amount::fromCents(1234567), Amount::fromCents(399)),
      " ABC123  +5       4       16       104    2.50",
      " ABC123  10       -       16       104    2.50",
      " ABC123  10       4      1 6       104    2.50",
      " ABC123  10       4       16       104   2.505",
      " ABC123  10       4       16       104     1E2",
      " ABC123  10       4       16       104   +2.50",
      " ABC123  10       4       16       104    2.50x rest",
      " ABC123  10       4       16       104    2.50\tafter a tab",
      " ABC123  10       4       16       104    four",
      " ABC123  10    four       16       104    2.50",
      " ABC123  10       4\t      16       104    2.50",
      " ABC123\t10\t4\t16\t104\t2.50",
      " ABC12310       4       16       104    2.50",
      plain.substr(0, 11) + "12345678" + plain.substr(19),
      plain.substr(0, 19) + "-12345678" + plain.substr(28),
      "xABC123 999 1234567 12345678 123456789 9999.99  |",
      " ABC123  10       4       16 999999999999999999999    2.50",
      " ABC123  10       4 \xc3\xa9     104    2.50",
      " ABC123  10       4       16       104      .5",
  });
  return lines;
}

// The fields of a stock line as a reader of its tokens takes them.
std::string tokenReadStockLine(const std::string& line) {
  return outcome([&] {
    const std::string bytes = secondLine(line);
    DataLines lines(bytes, kStockFile);
    lines.next();
    lines.next();
    // The numbers start after the kind and the six-character code. Shorter lines give an empty
    // view, since substr past the end would throw an exception of another kind.
    std::string_view part = lines.text().size() > 7 ? lines.text().substr(7) : std::string_view();
    DataReader r = lines.fieldsOf(part);
    std::string read;
    for (int i = 0; i < 4; ++i) read += std::to_string(r.readInteger()) + " ";
    // The text left after the amount is part of the result, so a reader that finds the right
    // numbers but stops at the wrong place still fails the comparison.
    read += std::to_string(r.readAmount().micros()) + " [";
    return read + std::string(part.substr(r.position())) + "]";
  });
}

TEST(PlainLineTest, CloseLineReadsAsTheTokenReader) {
  for (const std::string& line : awkwardStockLines()) {
    SCOPED_TRACE(line);
    const std::string bytes = secondLine(line);
    DataLines lines(bytes, kStockFile);
    lines.next();
    lines.next();
    EXPECT_EQ(outcome([&] {
                StockCloseLine read = readStockCloseLine(lines);
                const StockEntry& e = read.entry;
                // A code cut off by the end of the line is expected back as short as it is,
                // without padding. The check is reached only when the read succeeded.
                EXPECT_EQ(e.code, line.size() > 1 ? line.substr(1, 6) : "");
                return std::to_string(e.minMaxStock) + " " + std::to_string(e.soldThisPeriod) + " " +
                       std::to_string(e.stock) + " " + std::to_string(e.soldToDate) + " " +
                       std::to_string(e.wholesalePrice.micros()) + " [" + std::string(read.rest) + "]";
              }),
              tokenReadStockLine(line));
  }
}

TEST(PlainLineTest, IndexAndCopyReadAsTheTokenReader) {
  for (const std::string& line : awkwardStockLines()) {
    SCOPED_TRACE(line);
    if (line.size() < 2) continue;  // no code to ask for
    const std::string bytes = secondLine(line);
    const StockFileIndex index(bytes);
    const std::string expected = outcome([&] {
      std::string read = tokenReadStockLine(line);
      if (read.starts_with("error")) throw RuntimeError(106, kStockWorkFile, 2);
      // Min/max and sold this period are read and dropped.
      std::vector<std::string> f;
      // Splits the reference text at its blanks into five numbers: "10 4 16 104 2500000 [" gives
      // stock 16, sold to date 104 and the amount 2500000. The bracketed rest is left out, as the
      // index does not return it.
      for (size_t at = 0, next; f.size() < 5; at = next + 1) f.push_back(read.substr(at, (next = read.find(' ', at)) - at));
      return f[2] + " " + f[3] + " " + f[4];
    });
    EXPECT_EQ(outcome([&] {
                PreviousStock p = index.previousFor(line.substr(1, 6));
                return std::to_string(p.stock) + " " + std::to_string(p.soldToDate) + " " +
                       std::to_string(p.amount.micros());
              }),
              expected);

    // The copy resets the token after column 11 and keeps the rest.
    const std::string copied = outcome([&] { return formatStockCopy(bytes); });
    const std::string tokenCopied = outcome([&] {
      DataLines lines(bytes, kStockFile);
      DataWriter w;
      while (lines.next()) {
        std::string_view text = lines.text();
        std::string_view part = text.size() > 11 ? text.substr(11) : std::string_view();
        DataReader r = lines.fieldsOf(part);
        // The value is dropped, but the call moves the reader past the token and throws when it is
        // no number. It has to come before position() is asked.
        r.readInteger();
        // The token and the blanks before it are replaced by a 0 in eight columns, whatever their
        // width. A nine-digit count with its blank takes ten characters, so the rest of that line
        // moves two to the left. A line shorter than 11 characters still gets its 0 added.
        w.text(text.substr(0, 11)).integer(0, 8).text(part.substr(r.position())).endLine();
      }
      return w.take();
    });
    EXPECT_EQ(copied, tokenCopied);
  }
}

// Each code's figures or error from the index, or the file's error.
std::string figuresOf(const std::function<StockFileIndex()>& build, const std::vector<std::string>& codes) {
  return outcome([&] {
    // The index is built inside the outer outcome and each code is asked for inside its own. An
    // error in building replaces the whole text, whereas an unreadable line of one code shows only
    // beside that code.
    const StockFileIndex index = build();
    std::string figures;
    for (const std::string& code : codes) {
      figures += code + ": " + outcome([&] {
        const PreviousStock p = index.previousFor(code);
        return std::to_string(p.stock) + " " + std::to_string(p.soldToDate) + " " + std::to_string(p.amount.micros());
      }) + "\n";
    }
    return figures;
  });
}

// SOLD.EVC's lines read as copy lines into an index of three parts give what
// the index of the written copy gives: per code its later line's stock and
// amount, its sold to date with equal lines counted once, its first
// unreadable line, and the copy's own error at a count it cannot reset.
TEST(StockFileIndexTest, LinesReadAsCopyLinesIndexAsTheCopy) {
  const auto line = [](const std::string& code, int64_t stock, int64_t sold, int64_t cents) {
    StockEntry e = article();
    e.code = code;
    e.stock = stock;
    e.soldToDate = sold;
    e.wholesalePrice = Amount::fromCents(cents);
    return formatFinalizeStockLine(e) + "\r\n";
  };
  std::vector<std::string> files;
  for (const std::string& awkward : awkwardStockLines()) files.push_back(secondLine(awkward));
  // The lines of DUP001, BAD001 and EQUAL1 stand at both ends, with 40 other codes between them.
  // BAD001 also gets a readable line later, which must not hide its earlier error.
  std::string spread = line("DUP001", 5, 10, 100) + " BAD001  10       0    oops\r\n" + line("EQUAL1", 3, 4, 1);
  for (int k = 0; k < 40; ++k) spread += line("F" + std::to_string(10000 + k), k, k, k);
  spread += line("EQUAL1", 3, 4, 2) + line("BAD001", 1, 2, 3) + line("DUP001", 6, 11, 200) + line("EQUAL1", 3, 4, 5);
  files.push_back(spread);
  // CUT001 has a word in the very count the copy resets. That fails the whole file, not just one
  // code, so both routes must give a single error and no figures.
  files.push_back(spread + " CUT001  10    x\r\n" + line("DUP001", 1, 1, 1));
  std::vector<std::string> codes = {"DUP001", "BAD001", "EQUAL1", "F10007", "NOSUCH", "ABC123", "FIRST "};
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes);
    // The copy is a temporary that is gone before the codes are looked up, so the index must not
    // keep views into it. It is given the name SOLD.EVC so that its errors read the same as those
    // of the direct route.
    const std::string copied = figuresOf([&] { return StockFileIndex(formatStockCopy(bytes), kStockFile); }, codes);
    const std::string read = figuresOf(
        [&] {
          StockFileIndex index(3, 0);
          DataLines stockLines(bytes, kStockFile);
          std::vector<RuntimeError> unreadable;
          StockFileIndex::ReadLine line;
          while (stockLines.next()) {
            // Lines too short for a code are skipped but still counted by the walker, so the
            // numbers passed on remain those of the file.
            if (!StockFileIndex::readAsCopyLine(stockLines, line, unreadable)) continue;
            // The position counts from 1 and 0 means no error, hence the minus 1. The pointer
            // leads into a vector that may move when another error is added, so it is used before
            // the next line is read.
            const RuntimeError* error = line.unreadable != 0 ? &unreadable[line.unreadable - 1] : nullptr;
            index.addReadLine(line, stockLines.number(), error, kStockFile);
          }
          return index;
        },
        codes);
    EXPECT_EQ(read, copied);
  }
  // Fixed figures keep the two routes from agreeing on the same wrong answer. DUP001 sold 10 + 11
  // = 21 and takes the later price of 2.00, or 2000000 millionths. EQUAL1 counts its 4 once over
  // three lines, although their prices differ, and takes the last price.
  EXPECT_NE(figuresOf([&] { return StockFileIndex(formatStockCopy(spread), kStockFile); }, codes).find(
                "DUP001: 6 21 2000000\nBAD001: error 106 SOLD.EVC line 2\nEQUAL1: 3 4 50000\n"),
            std::string::npos);
}

// The entry as the writer writes it field by field, as the finalize line
// is laid out.
std::string fieldByFieldLine(const StockEntry& e) {
  DataWriter w;
  // The cast keeps the subtraction signed: for the seven-character code ABCDEFG it gives -1, where
  // an unsigned size would wrap round to a huge count of blanks.
  w.character(e.isExpense() ? '$' : ' ').text(e.code).repeat(' ', 6 - static_cast<int>(e.code.size()));
  w.integer(e.minMaxStock, 4).character(' ').integer(e.soldThisPeriod, 7).character(' ').integer(e.stock, 8);
  w.character(' ').integer(e.soldToDate, 9).character(' ').amount(e.wholesalePrice, 2, 7);
  // The line is 46 characters long at this point when no field is widened. The filler adds 32, as
  // do the article's remaining columns, so both kinds come to 78.
  if (e.isExpense()) return w.text(kExpenseFiller).take();
  w.character(' ').amount(e.periodValueWholesale, 2, 9).text("  |").amount(e.salePrice, 2, 8);
  return w.character(' ').amount(e.periodValueSale, 2, 10).take();
}

// Counts and amounts at the edges of their columns, short and long codes.
TEST(PlainLineTest, LinesAreWrittenAsFieldByField) {
  const std::vector<int64_t> counts = {0,        9,         -9,         999,         -999,     1000,    -1000,
                                       9999,     10000,     9999999,    -999999,     10000000, 99999999,
                                       -9999999, 999999999, 1000000000, -100000000,  INT64_MAX, INT64_MIN};
  // The values sit on both sides of a column's limit: 9999990000 is 9999.99 and fills the 7
  // columns of the wholesale price, while 10000000000 is 10000.00 and widens them by one.
  const std::vector<int64_t> micros = {0,          10000,         -10000,       5000,          -1,
                                       99990000,   -9990000,      9999990000,   -999990000,    10000000000,
                                       123456780000, 999999990000, -99999990000, INT64_MAX, INT64_MIN};
  for (const char* code : {"ABC123", "AB", "ABCDEFG", ""}) {
    for (char kind : {' ', '$'}) {
      // There are 19 counts and 15 amounts. Running to the longer list and wrapping the indexes
      // gives every field each value of its list at least once, and the offsets put different
      // values side by side in one line.
      for (size_t i = 0; i < std::max(counts.size(), micros.size()); ++i) {
        StockEntry e;
        e.kind = kind;
        e.code = code;
        e.minMaxStock = counts[i % counts.size()];
        e.soldThisPeriod = counts[(i + 3) % counts.size()];
        e.stock = counts[(i + 5) % counts.size()];
        e.soldToDate = counts[(i + 7) % counts.size()];
        e.wholesalePrice = Amount::fromMicros(micros[i % micros.size()]);
        e.periodValueWholesale = Amount::fromMicros(micros[(i + 1) % micros.size()]);
        e.salePrice = Amount::fromMicros(micros[(i + 2) % micros.size()]);
        e.periodValueSale = Amount::fromMicros(micros[(i + 3) % micros.size()]);
        SCOPED_TRACE(std::string(code) + " " + kind + " " + std::to_string(i));
        const std::string expected = fieldByFieldLine(e);
        EXPECT_EQ(formatFinalizeStockLine(e), expected);

        StockCloseLine close{e, " rest of the line"};
        DataWriter w;
        w.character(e.isExpense() ? '$' : ' ').text(e.code).repeat(' ', 6 - static_cast<int>(e.code.size()));
        w.integer(e.minMaxStock, 4).character(' ').integer(e.soldThisPeriod, 7).character(' ').integer(e.stock, 8);
        w.character(' ').integer(e.soldToDate, 9);
        if (e.isExpense()) {
          // These eight characters are the separating blank and 0.00 in seven columns, so a
          // cleared total leaves the rest of the line where it was.
          w.text("    0.00");
        } else {
          w.character(' ').amount(e.wholesalePrice, 2, 7);
        }
        EXPECT_EQ(formatStockCloseLine(close), w.text(close.rest).take());
      }
    }
  }
}

// The price list's numbers, plain and otherwise, as a reader of the tokens
// from column 35 takes them.
TEST(PlainLineTest, PriceListLineReadsAsTheTokenReader) {
  PriceListEntry plain{' ', "ABC123", "Plain article             ", Amount::fromCents(250), Amount::fromCents(399), 10, 0};
  PriceListEntry big = plain;
  big.wholesalePrice = Amount::fromInteger(1000000);
  big.salePrice = Amount::fromInteger(12345678);
  big.minMaxStock = 99999;
  PriceListEntry negative = plain;
  negative.wholesalePrice = Amount::fromCents(-5);
  negative.minMaxStock = -9999;
  PriceListEntry wideCount = plain;
  wideCount.minMaxStock = 123456;
  // The head ends at column 35, so appended text starts one column after the first place a number
  // may stand. The case that cuts it to 34 puts an X in column 35, where it belongs to the numbers
  // and not to the description.
  const std::string head = " ABC123 Hand written article       ";
  ASSERT_EQ(head.size(), 35u);
  const std::string line = formatPriceListLine(plain);
  const std::vector<std::string> lines = {
      line,
      line + "   ",
      line + "  17",
      line + "x",
      line.substr(0, 60),
      line.substr(0, 34),
      formatPriceListLine(big),
      formatPriceListLine(negative),
      formatPriceListLine(wideCount),
      head.substr(0, 34) + "X     2.50       3.99    10",
      head + "    2.50       3.99    10",
      head + "   +2.50       3.99    10",
      head + "   2.505      3.99E1   +10",
      head + "    2.50       3.99    1O",
      head + "    2.50       3.99     -",
      head + "    2.50\t      3.99    10",
      head + "   two 50      3.99    10",
      head + "1234567890123.00 3.99 10",
      "",
      " A",
  };
  for (const std::string& text : lines) {
    SCOPED_TRACE(text);
    // The first line is only walked past and not parsed, so it need not look like a price list
    // line.
    const std::string bytes = "first line\r\n" + text + "\r\n";
    DataLines walker(bytes, kPriceListFile);
    walker.next();
    walker.next();
    const std::string read = outcome([&] {
      PriceListEntry e = readFinalizePriceListLine(walker);
      return e.code + " " + std::to_string(e.wholesalePrice.micros()) + " " + std::to_string(e.salePrice.micros()) +
             " " + std::to_string(e.minMaxStock);
    });
    const std::string expected = outcome([&] {
      std::string code = text.size() > 1 ? text.substr(1, 6) : "";
      // A price list code is expected padded to six characters, unlike the code of a close line: "
      // A" gives A and five blanks, and an empty line six blanks.
      code.resize(6, ' ');
      DataReader r = walker.fieldsOf(text.size() > 34 ? walker.text().substr(34) : std::string_view());
      // Each statement holds one read, because every read moves the reader and the operands of +
      // may be evaluated in any order.
      std::string values = code + " " + std::to_string(r.readAmount().micros()) + " ";
      values += std::to_string(r.readAmount().micros()) + " ";
      return values + std::to_string(r.readInteger());
    });
    EXPECT_EQ(read, expected);
  }
}

// An entry the close reads back as written closes into its own line (an
// expense's total at 0.00) and keeps its code and total: the same bytes
// and figures as writing the line, reading it and rewriting it.
TEST(StockCloseOfAnEntryTest, MatchesTheLineReadAndRewritten) {
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  auto entry = [](char kind, const char* code, int64_t count, Amount price) {
    return StockEntry{kind, code, count, count, count, count, price, price, price, price};
  };
  // An amount holds millionths in 64 bits, so this is the largest whole number of cents it can
  // carry: 9223372036854.77.
  const Amount topCents = Amount::fromCents(kMax / 10000);
  // Three entries do not survive writing and reading. 1.005 is written as 1.01, the largest amount
  // would round up to a value beyond the range, and the code AB comes back with four blanks added.
  // An odd kind does not count against an entry, since ODD001 still closes as written.
  const struct {
    StockEntry entry;
    bool asWritten;
  } cases[] = {
      {entry(' ', "ABC123", 5, Amount::fromCents(250)), true},
      {entry('$', "GAS   ", 0, Amount::fromCents(-4250)), true},
      {entry(' ', "WIDE01", 123456789012, Amount::fromCents(123456789)), true},
      {entry(' ', "TOP001", kMax, topCents), true},
      {entry('$', "LOW001", kMin, -topCents), true},
      {entry('x', "ODD001", -1, Amount()), true},
      {entry(' ', "SUB001", 1, Amount::parse("1.005").value()), false},
      {entry('$', "SUB002", 1, Amount::parse("9223372036854.775807").value()), false},
      {entry(' ', "AB", 1, Amount::fromCents(100)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.code);
    EXPECT_EQ(closesAsWritten(c.entry), c.asWritten);
    // The direct close line is defined only for entries that read back as written, so the others
    // stop at the check above.
    if (!c.asWritten) continue;
    const std::string written = formatFinalizeStockLine(c.entry);
    DataLines lines(written, kStockFile);
    ASSERT_TRUE(lines.next());
    const StockCloseLine read = readStockCloseLine(lines);
    DataWriter direct;
    writeFinalizeStockCloseLine(direct, c.entry);
    EXPECT_EQ(direct.bytes(), formatStockCloseLine(read));
    EXPECT_EQ(read.entry.code, c.entry.code);
    // The expense total is compared as read, before the rewrite puts 0.00 in its place, so -42.50
    // must still be there.
    EXPECT_EQ(read.entry.wholesalePrice, c.entry.wholesalePrice);
  }
}

}  // namespace
}  // namespace zemlo
