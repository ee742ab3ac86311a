#include "journal_scan.h"

#include <gtest/gtest.h>

#include <functional>

#include "journal.h"
#include "journal_index_builder.h"
#include "common/testing/finalize_shop_generator.h"
#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

std::string item(char kind, const std::string& code, int quantity, int64_t priceCents, int64_t totalCents) {
  JournalItem r;
  r.kind = kind;
  r.code = code;
  r.quantity = quantity;
  r.wholesalePrice = r.salePrice = r.unitPrice = Amount::fromCents(priceCents);
  r.lineTotal = Amount::fromCents(totalCents);
  r.hour = 14;
  r.minute = 5;
  return formatJournalItem(r) + "\r\n";
}

const std::string kStart = formatJournalStart({3, 2, 1995, 14, 5}) + "\r\n";
const std::string kTotal = formatJournalTotal({}) + "\r\n";

struct ScanCase {
  const char* name;
  std::string journal;
  std::string code;
  JournalCodeSums sums;
};

class ScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, SumsQuantitiesAndExpensesOfTheCode) {
  const ScanCase& c = GetParam();
  EXPECT_EQ(scanJournalForCode(c.journal, c.code), c.sums);
  EXPECT_EQ(JournalCodeIndex(c.journal).sumsFor(c.code), c.sums);
}

INSTANTIATE_TEST_SUITE_P(
    Journal, ScanTest,
    testing::Values(
        ScanCase{"SoldFiveReturnedOne",
                 kStart + item('A', "ABC123", 3, 500, 1500) + item('B', "ABC123", 2, 500, 1000) +
                     item('@', "ABC123", -1, -500, -500) + kTotal,
                 "ABC123", {4, {}}},
        ScanCase{"ExpensesSumTheirLineTotals",
                 item('$', "GAS   ", 0, 0, -1250) + item('$', "GAS   ", 0, 0, -750) + kTotal, "GAS   ",
                 {0, Amount::fromCents(-2000)}},
        ScanCase{"OtherCodesAndNearMatchesDoNotCount",
                 item('A', "ABC12 ", 7, 100, 700) + item('A', "XYZ999", 5, 100, 500), "ABC123", {0, {}}},
        ScanCase{"StartAndTotalLinesCountForNoCode", kStart + kTotal, "START ", {0, {}}},
        ScanCase{"ALineOfAnotherKindCountsItsQuantity", "x ABC123        2 junk\r\n", "ABC123", {2, {}}},
        // An empty line is a line of its own and leaves the next record whole.
        ScanCase{"EmptyLineKeepsTheNextRecord", "\r\n" + item('A', "ABC123", 4, 100, 400), "ABC123", {4, {}}},
        // A price of a million widens its field; the line total is still the fifth number.
        ScanCase{"MillionPriceExpense", item('$', "RENT  ", 0, 100000000, -250000), "RENT  ",
                 {0, Amount::fromCents(-250000)}},
        ScanCase{"TornLastLine", item('A', "ABC123", 1, 100, 100) + "C ABC123        6", "ABC123", {7, {}}},
        ScanCase{"EndOfFileMarkEndsTheJournal", item('A', "ABC123", 1, 100, 100) + "\x1a" + item('A', "ABC123", 9, 1, 9),
                 "ABC123", {1, {}}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(JournalCodeIndexTest, ReportsABadNumberOnlyForItsOwnCode) {
  std::string journal = item('A', "GOOD  ", 2, 100, 200) + "A BAD01      two\r\n" + item('A', "BAD01 ", 1, 1, 1);
  JournalCodeIndex index(journal);
  EXPECT_EQ(index.sumsFor("GOOD  "), (JournalCodeSums{2, {}}));
  for (auto sums : {std::function<void()>([&] { scanJournalForCode(journal, "BAD01 "); }),
                    std::function<void()>([&] { index.sumsFor("BAD01 "); })}) {
    try {
      sums();
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), 106);
      EXPECT_EQ(e.file(), "RESULT.EVC");
      EXPECT_EQ(e.line(), 2);
    }
  }
}

// Sums too large to hold name the line that took them past the range, for
// the code of that line only.
TEST(JournalCodeIndexTest, ASumPastTheRangeIsReportedAtItsLine) {
  const std::string half = "A PEN    5000000000000000000      0.00      0.00      0.00        0.00        9:00\r\n";
  const std::string expense = "$ RENT           0      0.00      0.00      0.00 -5000000000000.00        9:00\r\n";
  const std::string journal = kStart + half + item('A', "GOOD  ", 2, 100, 200) + half + expense + expense;
  const JournalCodeIndex index(journal);
  EXPECT_EQ(index.sumsFor("GOOD  "), (JournalCodeSums{2, {}}));
  const struct {
    const char* code;
    long line;
  } cases[] = {{"PEN   ", 4}, {"RENT  ", 6}};
  for (const auto& c : cases) {
    for (auto sums : {std::function<void()>([&] { scanJournalForCode(journal, c.code); }),
                      std::function<void()>([&] { index.sumsFor(c.code); })}) {
      try {
        sums();
        ADD_FAILURE() << c.code << ": no error";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.what(), "Runtime error 106 in RESULT.EVC line " + std::to_string(c.line)) << c.code;
      }
    }
  }
}

// A damaged journal can hold any count: a sum past 64 bits is no figure.
TEST(JournalCodeIndexTest, QuantitiesPastTheRangeStopAtTheLineThatWentPast) {
  const std::string journal = "A ABC123 9223372036854775807\r\n" + kTotal + "A ABC123        1\r\n";
  JournalCodeIndex index(journal);
  EXPECT_THROW(
      try { scanJournalForCode(journal, "ABC123"); } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Runtime error 106 in RESULT.EVC line 3");
        throw;
      },
      RuntimeError);
  EXPECT_THROW(index.sumsFor("ABC123"), RuntimeError);
}

// The sums of a code, or "line N" for the error that stops them.
std::string outcomeFor(const JournalCodeIndex& index, std::string_view code) {
  try {
    const JournalCodeSums sums = index.sumsFor(code);
    return std::to_string(sums.quantity) + " " + sums.expenses.toFixed(6);
  } catch (const RuntimeError& e) {
    return e.what();
  }
}

// Lines of every sort: a torn last line, a lone carriage return, empty
// lines and unreadable numbers.
std::string awkwardJournal() {
  return kStart + item('A', "ABC123", 3, 500, 1500) + "\r\n" + "A BAD01      two\r\n" + item('$', "GAS   ", 0, 0, -1250) +
         item('A', "BAD01 ", 1, 1, 1) + kTotal + "x ABC123        2 junk\r" + item('@', "ABC123", -1, -500, -500) +
         "A BAD02 x\r\n" + "C ABC123        6";
}

const std::string kCodes[] = {"ABC123", "BAD01 ", "BAD02 ", "GAS   ", "START "};

// Fed in pieces as a file is read, the index is the one over the whole
// journal wherever the pieces are cut: through a line, between its carriage
// return and line feed, before an end-of-file mark or a torn last line;
// split into parts by code, each part fed on its own, it is the same.
TEST(JournalCodeIndexTest, FedInPiecesGivesTheSameSumsAndErrorLines) {
  const std::string journal = awkwardJournal();
  for (const std::string& bytes : {journal, journal + "\x1a" + item('A', "ABC123", 9, 1, 9)}) {
    const JournalCodeIndex whole(bytes);
    for (size_t parts : {size_t(1), size_t(3)}) {
    for (size_t piece : {size_t(1), size_t(3), size_t(64), bytes.size()}) {
      for (size_t first = 0; first <= std::min(bytes.size(), size_t(90)); ++first) {
        JournalCodeIndex fed = JournalCodeIndex::inParts(parts);
        fed.add(std::string_view(bytes).substr(0, first));
        for (size_t at = first; at < bytes.size(); at += piece) fed.add(std::string_view(bytes).substr(at, piece));
        fed.finish();
        for (const std::string& code : kCodes)
          ASSERT_EQ(outcomeFor(fed, code), outcomeFor(whole, code))
              << code << " pieces of " << piece << " after " << first << " in " << parts << " parts";
      }
    }
    }
  }
  EXPECT_EQ(outcomeFor(JournalCodeIndex(journal), "BAD02 "), "Runtime error 106 in RESULT.EVC line 9");
}

// On threads of its own, one per part, from blocks larger than the pieces
// it hands over, the builder gives the index of the whole journal; one left
// unfinished stops its threads when it goes.
TEST(JournalIndexBuilderTest, GivesTheIndexOfTheBlocksHandedOver) {
  std::string journal;
  while (journal.size() < 300'000) journal += awkwardJournal() + "\n";
  const JournalCodeIndex whole(journal);
  for (size_t parts : {size_t(1), size_t(4)}) {
    JournalIndexBuilder builder(parts);
    for (size_t at = 0; at < journal.size(); at += 100'003) builder.add(std::string_view(journal).substr(at, 100'003));
    const JournalCodeIndex built = builder.finish();
    for (const std::string& code : kCodes)
      EXPECT_EQ(outcomeFor(built, code), outcomeFor(whole, code)) << code << " in " << parts << " parts";

    JournalIndexBuilder left(parts);
    left.add(journal);
  }
}

// Over a shop's journal of thousands of codes, spread over every part,
// each code's sums are those of the one-part index.
TEST(JournalIndexBuilderTest, EveryCodeOfAShopGetsItsSumsFromItsPart) {
  const GeneratedShop shop = generateFinalizeShop(3'000, 40'000, 5, true);
  const JournalCodeIndex whole(shop.journal);
  JournalIndexBuilder builder(3);
  builder.add(shop.journal);
  const JournalCodeIndex built = builder.finish();
  DataLines lines(shop.priceList, "PRICELST.EVC");
  while (lines.next()) {
    const std::string code(lines.text().substr(1, 6));
    ASSERT_EQ(outcomeFor(built, code), outcomeFor(whole, code)) << code;
  }
}

}  // namespace
}  // namespace zemlo
