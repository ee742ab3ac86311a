/*
 * Checks that a stock line has its fixed columns and that the count read back from it is the one
 * written. Lines from formatStockRecordLine, or typed in by hand, go through a DataReader into
 * readStockCount, and each call leaves the reader at the next line. One test runs a plain series
 * of reader calls beside readStockCount and demands the same value, error and position from both.
 */
#include "stock_file.h"

#include <gtest/gtest.h>

#include "common/base/runtime_error.h"
#include "common/testing/temp_directory.h"

namespace zemlo {
namespace {

TEST(StockFileTest, RecordLineUsesTheStockColumns) {
  std::string line = formatStockRecordLine(' ', "SOAP01", 10, 25, Amount::fromCents(120), Amount::fromCents(295));
  EXPECT_EQ(line, " SOAP01  10       0       25         0    1.20                 2.95");
  EXPECT_EQ(line.size(), 67u);
  // Kind, code and the two numbers before it take 1 + 6 + 4 + 8 = 19 columns, so the count's field
  // starts at offset 19.
  EXPECT_EQ(line.substr(19, 9), "       25");
}

TEST(StockFileTest, ReadStockCountReadsBothLineForms) {
  // The count ends at offset 26 here but at 27 in the record form, so the reader cannot rely on
  // one end column.
  std::string finalizeLine = " SOAP01  10       3   -1234        17    1.20      3.60  |    2.95       8.85\r\n";
  std::string bytes = finalizeLine +
                      formatStockRecordLine('$', "POST  ", 0, 9, Amount(), Amount()) + "\r\n" +
                      formatStockRecordLine(' ', "BIG   ", 0, 12'345'678, Amount(), Amount()) + "\r\n";
  DataReader r(bytes, kStockFile);
  EXPECT_EQ(readStockCount(r), -1234);
  EXPECT_EQ(readStockCount(r), 9);
  EXPECT_EQ(readStockCount(r), 12'345'678);  // no 16-bit wrap
  EXPECT_EQ(readStockCount(r), 0);               // past the end
}

TEST(StockFileTest, UnreadableStockStopsWithItsLine) {
  DataReader r(" A       0       0        5\r\n B       0       0       x5\r\n", kStockFile);
  readStockCount(r);
  try {
    readStockCount(r);
    // Without this a read that does not throw would let the test pass.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 106);
    EXPECT_EQ(e.file(), "SOLD.EVC");
    EXPECT_EQ(e.line(), 2);
  }
}

// The stock count as the general reader takes it: 20 columns of the line,
// then a number wherever it is, then the rest of its line.
std::string countAsTheReaderReads(DataReader& reader) {
  // Count and error both become text, so one comparison covers lines that read and lines that
  // fail.
  try {
    reader.readTextView(20);
    const int64_t count = reader.readInteger();
    reader.skipLine();
    return std::to_string(count);
  } catch (const RuntimeError& e) {
    return "error in line " + std::to_string(e.line());
  }
}

std::string countAsRead(DataReader& reader) {
  try {
    return std::to_string(readStockCount(reader));
  } catch (const RuntimeError& e) {
    return "error in line " + std::to_string(e.line());
  }
}

TEST(StockFileTest, EveryChangedStockLineReadsAsTheGeneralReaderReadsIt) {
  const std::string line = formatStockRecordLine(' ', "SOAP01", 10, -25, Amount::fromCents(120), Amount::fromCents(295));
  const std::string replacements("  \t\r\n-+09x", 10);
  // Offsets 0 to 31 cover the 20 skipped columns, the count and the start of the next field: a 9
  // at offset 28 turns -25 into -259.
  for (size_t at = 0; at < 32; ++at) {
    for (char c : replacements) {
      for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        std::string changed = line;
        changed[at] = c;
        const std::string bytes = changed + lineEnd + line + lineEnd + " short\n";
        DataReader quick(bytes, kStockFile);
        DataReader general(bytes, kStockFile);
        // The loop goes on after an error, so both readers must also stand at the same place once
        // a read has thrown.
        for (int record = 0; record < 3 && !general.atEnd(); ++record) {
          ASSERT_EQ(countAsRead(quick), countAsTheReaderReads(general)) << at << " '" << c << "'";
          ASSERT_EQ(quick.position(), general.position());
          ASSERT_EQ(quick.line(), general.line());
        }
      }
    }
  }
}

TEST(StockFileTest, AppendStockEntryAddsOneLine) {
  TemporaryDirectory dir;
  appendStockEntry(' ', "SOAP01", 10, 25, Amount::fromCents(120), Amount::fromCents(295), dir.path());
  appendStockEntry('$', "POST  ", 0, 0, Amount(), Amount(), dir.path());
  std::string bytes = dir.read(kStockFile);
  // 67 columns and a two-byte line end make 69. The size proves the second line is there, since
  // its count of 0 is also what a read past the end gives.
  EXPECT_EQ(bytes.size(), 2 * 69u);
  DataReader r(bytes, kStockFile);
  EXPECT_EQ(readStockCount(r), 25);
  EXPECT_EQ(readStockCount(r), 0);
}

}  // namespace
}  // namespace zemlo
