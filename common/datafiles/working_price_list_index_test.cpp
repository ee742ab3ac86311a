// The index and the file-backed cache against the plain sequential lookup:
// for every code of a file, fed whole or in two pieces at every cut, both
// must find the same entry or meet the same error.
#include "working_price_list_index.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "atomic_file.h"
#include "chunked_reader.h"
#include "common/testing/temp_directory.h"
#include "price_code_table.h"
#include "stock_file.h"
#include "working_price_list_cache.h"

namespace zemlo {
namespace {

// What a lookup gives: the entry's fields as text, or the error's line.
std::string outcome(const std::function<std::optional<PriceListEntry>()>& lookup) {
  try {
    std::optional<PriceListEntry> e = lookup();
    if (!e) return "not found";
    return std::string(1, e->kind) + e->code + "|" + e->description + "|" + e->wholesalePrice.toFixed(6) + "|" +
           e->salePrice.toFixed(6) + "|" + std::to_string(e->minMaxStock) + "|" + std::to_string(e->stock);
  } catch (const RuntimeError& e) {
    return e.what();
  }
}

// Every 6-character code that starts a line of the bytes, and one that is in none.
std::set<std::string> codesIn(const std::string& bytes) {
  std::set<std::string> codes{"NOSUCH"};
  for (size_t start = 0; start < bytes.size(); start = bytes.find('\n', start) + 1) {
    codes.insert(bytes.substr(start + 1, 6));
    if (bytes.find('\n', start) == std::string::npos) break;
  }
  return codes;
}

const std::string kPlain = " SOAP01 Olive soap                       1.20       2.95    10      7\r\n";
const std::string kSoapAgain = " SOAP01 Olive soap, dearer               1.20       3.95    10      7\r\n";
const std::string kMilk = " MILK   Milk 1 l                         0.80       1.45    24     -3\r\n";
const std::string kPost = "$POST   Postage                          0.00       0.00     0      0\r\n";
const std::string kBad = " BAD001 Bad                              1.x0       2.00     1      1\r\n";

// A working line: kind and code, a 26-character description, then the numbers.
std::string line(const std::string& kindAndCode, const std::string& numbers) {
  return kindAndCode + " " + std::string(26, 'd') + " " + numbers + "\r\n";
}

struct IndexCase {
  const char* name;
  std::string bytes;
};

// Lines at the edges of the plain form the index reads by itself, and
// lines only the general reader takes.
const IndexCase kCases[] = {
    {"DuplicatesFirstWins", kPlain + kMilk + kSoapAgain + kPost},
    {"MissingMinMaxShiftsNumbersOntoTheNextLine",
     " SOAP01 Olive soap                       1.20       2.95\r\n" + kMilk + kPost},
    {"BadNumberStopsLaterCodes", kPlain + kBad + kMilk},
    {"BadStockCountMattersOnlyWithStock", kPost + " MILK   Milk                             0.80       1.45    24     ??\r\n" + kPlain},
    {"NumberForms", line(" PLUS01", "+1.20 2.95 10 7") + line(" EXP001", "1E2 2.95 10 7") +
                        line(" DEC007", "1.2345678 2.95 10 7") + line(" BIG013", "9999999999999.00 2.95 10 7") +
                        line(" BIG012", "999999999999.999999 2.95 999999999999 7") +
                        line(" TAB001", "\t1.20\t2.95\t10\t7") + line(" NEG001", "-1.20 -2.95 -10 -7") +
                        line(" DOT001", "1. .5 10 7") + line(" SIGN01", "1.00 2.00 +-3 4") +
                        line(" MINUS1", "1-0 2.00 3 4") + line(" TWOPT1", "1.0.0 2.00 3 4") +
                        line(" WIDE01", std::string(40, ' ') + "1.00 2.00 3 4") +
                        line(" LONG01", "1.00 2.00 3 " + std::string(30, '4')) + line(" HIGH01", "1.00 2.00 3 4\xFF")},
    {"ShortAndOddLines", "\r\n" + std::string(" SHORT1 Short\r\n") + " CR0001 Carriage\rreturn inside            1.00 2.00 3 4\r\n" +
                             "\n" + kMilk + std::string(" BARELF Bare line feed                   1.00       2.00     3      4\n") + kPost},
    {"EndOfFileMarkEndsTheFile", kPlain + " MARK01 Before the mark 1.00 2.00 3\x1A" + kMilk},
    {"LastLineWithoutLineEnd", kPlain + kMilk.substr(0, kMilk.size() - 2)},
    {"LastLineWithoutStock", kPlain + " MILK   Milk 1 l                         0.80       1.45    24"},
    {"Empty", ""},
};

class IndexAgreesWithSequentialRead : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexAgreesWithSequentialRead, WholeAndInTwoPiecesAtEveryCut) {
  const std::string& bytes = GetParam().bytes;
  for (PriceListLookup lookup : {PriceListLookup::kWithStock, PriceListLookup::kUpToMinMax}) {
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      WorkingPriceListIndex index(lookup);
      index.append(std::string_view(bytes).substr(0, cut));
      index.append(std::string_view(bytes).substr(cut));
      for (const std::string& code : codesIn(bytes)) {
        ASSERT_EQ(outcome([&] { return index.findIn(bytes, code); }),
                  outcome([&] { return findPriceListEntryIn(bytes, code, lookup); }))
            << "code " << code << ", cut at " << cut << ", petty " << (lookup == PriceListLookup::kUpToMinMax);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, IndexAgreesWithSequentialRead, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<IndexCase>& info) { return info.param.name; });

TEST(PriceCodeTableTest, FirstOffsetWinsAndCodesOfOtherLengthsDiffer) {
  PriceCodeTable table;
  for (uint64_t i = 0; i < 5000; ++i) table.insertFirst(*PriceCodeTable::keyOf(std::to_string(i % 1000)), i);
  EXPECT_EQ(table.size(), 1000u);
  EXPECT_EQ(table.find(*PriceCodeTable::keyOf("999")), 999u);
  table.insertFirst(*PriceCodeTable::keyOf(std::string("A\0", 2)), 1);
  EXPECT_FALSE(table.find(*PriceCodeTable::keyOf("A")));
  EXPECT_FALSE(PriceCodeTable::keyOf("SEVEN77"));
  EXPECT_EQ(table.find(*PriceCodeTable::keyOf("")), std::nullopt);
}

// The readers of the start-up build take the files in chunks; records
// that span a chunk's end must read as from the whole bytes, errors with
// the whole file's line numbers.
TEST(ChunkedReaderTest, ReadsAsTheWholeBytesAtEveryChunkSize) {
  TemporaryDirectory dir;
  const std::string stock = " SOAP01  10       0       7\r\n" + std::string("short\r\n\r\n  42\r\n") +
                            " MILK    24       0      -3\r\n" + " BAD     24       0      1O\r\n";
  dir.write(kStockFile, stock);
  auto counts = [](ChunkedReader& reader) {
    std::string seen;
    try {
      while (!reader.atEnd()) seen += std::to_string(reader.next(readStockCount)) + " ";
    } catch (const RuntimeError& e) {
      seen += e.what();
    }
    return seen;
  };
  ChunkedReader whole(stock, kStockFile);
  const std::string expected = counts(whole);
  EXPECT_EQ(expected, "7 42 -3 Runtime error 106 in SOLD.EVC line 6");
  for (size_t chunk = 1; chunk <= stock.size() + 1; ++chunk) {
    ReadOnlyFile file(dir / kStockFile);
    ChunkedReader reader(file.fd(), kStockFile, chunk);
    EXPECT_EQ(counts(reader), expected) << "chunk " << chunk;
  }
}

class WorkingPriceListCacheTest : public testing::Test {
 protected:
  std::string find(const std::string& code) {
    return outcome([&] { return cache.find(dir / kWorkingPriceListFile, code); });
  }
  std::string sequential(const std::string& code) {
    std::string bytes = dir.read(kWorkingPriceListFile);
    return outcome([&] { return findPriceListEntryIn(bytes, code, PriceListLookup::kWithStock); });
  }
  void expectAgreement() {
    for (const std::string& code : codesIn(dir.read(kWorkingPriceListFile))) EXPECT_EQ(find(code), sequential(code)) << code;
  }

  TemporaryDirectory dir;
  WorkingPriceListCache cache{PriceListLookup::kWithStock};
};

TEST_F(WorkingPriceListCacheTest, FollowsAppendsReplacementAndShrinking) {
  writeFileAtomically(dir / kWorkingPriceListFile, kPlain + kMilk);
  expectAgreement();
  appendToFile(dir / kWorkingPriceListFile, kSoapAgain + kPost);  // RECORD's appends
  expectAgreement();
  appendToFile(dir / kWorkingPriceListFile, kBad);
  EXPECT_EQ(find("NOSUCH"), "Runtime error 106 in PRICELST.$$$ line 5");
  writeFileAtomically(dir / kWorkingPriceListFile, kPost + kSoapAgain);  // replaced: a new file
  expectAgreement();
  EXPECT_EQ(find("SOAP01"), sequential("SOAP01"));
  writeTestFile(dir / kWorkingPriceListFile, kPost);  // shrunk in place
  expectAgreement();
  EXPECT_EQ(find("SOAP01"), "not found");
  removeFile(dir / kWorkingPriceListFile);
  EXPECT_EQ(find("POST  "), "not found");
}

TEST_F(WorkingPriceListCacheTest, TellsARewriteThatGrewFromAnAppend) {
  writeTestFile(dir / kWorkingPriceListFile, kPlain);
  EXPECT_EQ(find("SOAP01"), sequential("SOAP01"));
  writeTestFile(dir / kWorkingPriceListFile, kSoapAgain + kMilk);  // same file, longer, other start
  expectAgreement();
  EXPECT_NE(find("SOAP01").find("dearer"), std::string::npos);
}

TEST_F(WorkingPriceListCacheTest, ComparesASmallFileByteForByte) {
  writeTestFile(dir / kWorkingPriceListFile, kPlain + kMilk);
  EXPECT_EQ(find("SOAP01"), sequential("SOAP01"));
  // Rewritten within the same tick of the clock: size and time stay.
  const auto time = std::filesystem::last_write_time(dir / kWorkingPriceListFile);
  writeTestFile(dir / kWorkingPriceListFile, kPlain + kPost);  // a code the index has not seen
  std::filesystem::last_write_time(dir / kWorkingPriceListFile, time);
  expectAgreement();
}

TEST_F(WorkingPriceListCacheTest, TellsASameSizeRewriteOfALargeFileByItsTime) {
  std::string lines;
  while (lines.size() <= 20000) lines += kMilk;
  writeTestFile(dir / kWorkingPriceListFile, kPlain + lines);
  EXPECT_EQ(find("SOAP01"), sequential("SOAP01"));
  writeTestFile(dir / kWorkingPriceListFile, kSoapAgain + lines);
  // An edit by hand comes a while after the last write.
  std::filesystem::last_write_time(dir / kWorkingPriceListFile,
                                   std::filesystem::last_write_time(dir / kWorkingPriceListFile) + std::chrono::seconds(1));
  EXPECT_EQ(find("SOAP01"), sequential("SOAP01"));
  EXPECT_NE(find("SOAP01").find("dearer"), std::string::npos);
}

}  // namespace
}  // namespace zemlo
