// The new SOLD.EVC made in batches on several threads against the same
// lines made one after another: the bytes, the entry count's calls, the
// close's totals and its first error, and the first error of the rebuild
// with the bytes before it, for batches as small as one line and for
// errors that meet different threads at once.
#include <gtest/gtest.h>

#include <thread>

#include "common/datafiles/atomic_file.h"
#include "common/datafiles/price_list.h"
#include "common/testing/finalize_shop_generator.h"
#include "common/testing/price_list_generator.h"
#include "common/testing/temp_directory.h"
#include "rebuilt_lines.h"

namespace zemlo {
namespace {

struct Rebuilt {
  std::string bytes;  // the file's bytes, up to the error if any
  std::vector<int64_t> counts;
  bool countedHere = true;  // every count came on the calling thread
  std::string error;
  std::string expenses;  // the close's totals, as "code total;"
  std::string unreadable;
  bool operator==(const Rebuilt&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rebuilt& r) {
  return out << r.bytes.size() << " bytes, " << r.counts.size() << " counts, error: " << r.error
             << "\nexpenses: " << r.expenses.size() << " bytes, unreadable: " << r.unreadable;
}

struct Sources {
  std::string priceList;
  StockFileIndex previous;
  JournalCodeIndex sold;
};

EntryCounter countInto(Rebuilt& r) {
  const std::thread::id caller = std::this_thread::get_id();
  return [&r, caller](int64_t done) {
    r.counts.push_back(done);
    r.countedHere = r.countedHere && std::this_thread::get_id() == caller;
  };
}

// Line by line into memory, as the bytes' rebuild makes them.
Rebuilt oneByOne(const Sources& s) {
  Rebuilt r;
  DataLines lines(s.priceList, kPriceListFile);
  DataWriter w;
  try {
    writeRebuiltLines(lines, {&s.previous, s.sold, true}, countInto(r), w);
  } catch (const RuntimeError& e) {
    r.error = e.what();
  }
  r.bytes = w.take();
  return r;
}

// In batches into SOLD.EVC, as the run writes it; the file is kept after
// an error to show the bytes written before it.
Rebuilt inBatches(const Sources& s, bool closing, const RebuildBatching& batching) {
  TemporaryDirectory dir;
  Rebuilt r;
  ClosedStock close;
  DataLines lines(s.priceList, kPriceListFile);
  AtomicFileWriter out(dir.path() / kStockFile);
  try {
    out.overlapped([&] {
      writeRebuiltFile(lines, {&s.previous, s.sold, true}, closing ? &close : nullptr, countInto(r), out, batching);
    });
  } catch (const RuntimeError& e) {
    r.error = e.what();
  }
  out.commit();
  r.bytes = *readWholeFile(dir.path() / kStockFile);
  for (const ExpenseTotal& e : close.expenses) r.expenses += e.code + " " + std::to_string(e.total.micros()) + ";";
  if (close.unreadable) r.unreadable = close.unreadable->what();
  return r;
}

std::string priceLine(char kind, const std::string& code, const std::string& numbers = "1.00 2.00 3") {
  return std::string(1, kind) + code + std::string(27, ' ') + numbers + "\r\n";
}
std::string unreadableStock(size_t entry) { return " " + generatedCode(entry) + "  10  0 many 4 1.00\r\n"; }
const std::string kUnreadableTotal = "0 0 0 9223372036854.775807 0 |  0 0\r\n";

struct BatchCase {
  const char* name;
  std::vector<std::pair<size_t, std::string>> pricesAt;  // lines put before that price list line
  std::string moreStock;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

constexpr size_t kEntries = 20000;  // 1.4 MB of new lines: the writes overlap

Sources sourcesOf(const BatchCase& c) {
  GeneratedShop shop = generateFinalizeShop(kEntries, 4000, 21, true);
  std::string prices;
  size_t line = 0, inserted = 0;
  for (size_t at = 0; at < shop.priceList.size(); ++line) {
    for (; inserted < c.pricesAt.size() && c.pricesAt[inserted].first == line; ++inserted)
      prices += c.pricesAt[inserted].second;
    const size_t end = shop.priceList.find('\n', at) + 1;
    prices.append(shop.priceList, at, end - at);
    at = end;
  }
  const std::string copy = formatStockCopy(shop.stockFile + c.moreStock);
  return {prices, StockFileIndex(copy), JournalCodeIndex(shop.journal)};
}

class RebuiltFileTest : public testing::TestWithParam<BatchCase> {};

TEST_P(RebuiltFileTest, GivesWhatOneThreadLineByLineGives) {
  const Sources s = sourcesOf(GetParam());
  const Rebuilt expected = oneByOne(s);
  const Rebuilt closedInOne = inBatches(s, true, {s.priceList.size() + 1, 1});
  const RebuildBatching shapes[] = {{1, 4}, {1, 1}, {3000, 3}, {64 << 10, 2}, {}};
  for (const RebuildBatching& shape : shapes) {
    SCOPED_TRACE(testing::Message() << "batches of " << shape.bytes << " bytes on " << shape.threads << " threads");
    EXPECT_EQ(inBatches(s, false, shape), expected);
    EXPECT_EQ(inBatches(s, true, shape), closedInOne);
  }
  // The close's lines differ from the rebuild's only where an expense
  // total is reset: the same count of bytes up to the same error.
  EXPECT_EQ(closedInOne.counts, expected.counts);
  EXPECT_EQ(closedInOne.error, expected.error);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, RebuiltFileTest,
    testing::Values(
        BatchCase{"Plain", {}, ""},
        BatchCase{"RebuildErrorInALaterBatch", {}, unreadableStock(15000)},
        // The later line's error is met first by another thread.
        BatchCase{"FirstOfTwoRebuildErrors", {}, unreadableStock(12000) + unreadableStock(3000)},
        BatchCase{"UnreadablePriceBeforeARebuildError", {{9000, priceLine(' ', "BAD001", "1.0x 2.00 3")}},
                  unreadableStock(16000)},
        BatchCase{"CloseErrorBeforeARebuildError", {{2000, priceLine('$', "HUGE01")}},
                  "$HUGE01   0  " + kUnreadableTotal + unreadableStock(14000)},
        // The close's error after the rebuild's is never met.
        BatchCase{"CloseErrorAfterARebuildError", {{15000, priceLine('$', "HUGE01")}},
                  "$HUGE01   0  " + kUnreadableTotal + unreadableStock(3000)},
        BatchCase{"FirstOfTwoCloseErrors", {{4000, priceLine('$', "HUGE02")}, {13000, priceLine('$', "HUGE01")}},
                  "$HUGE01   0  " + kUnreadableTotal + "$HUGE02   0  " + kUnreadableTotal}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zemlo
