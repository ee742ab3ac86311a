#include "journal_reader.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "common/base/runtime_error.h"

namespace zemlo {
namespace {

using Kind = JournalRecord::Kind;

// Every record and skipped character of a journal, in order.
std::vector<JournalRecord> readAll(const std::string& bytes) {
  DataReader reader(bytes, kJournalFile);
  std::vector<JournalRecord> records;
  for (JournalRecord r = readJournalRecord(reader); r.kind != Kind::kEnd; r = readJournalRecord(reader))
    records.push_back(r);
  return records;
}

std::string kinds(const std::vector<JournalRecord>& records) {
  std::string text;
  for (const JournalRecord& r : records) {
    switch (r.kind) {
      case Kind::kStart: text += 'S'; break;
      case Kind::kItem: text += 'I'; break;
      case Kind::kTotal: text += 'T'; break;
      case Kind::kSkipped: text += '.'; break;
      case Kind::kEnd: text += 'E'; break;
    }
  }
  return text;
}

TEST(JournalReaderTest, ReadsEveryKindFromTheWritersLines) {
  JournalItem sale{'A', "SOAP01", 3, Amount::fromCents(120), Amount::fromCents(295),
                   Amount::fromCents(266), Amount::fromCents(798), 9, 7};
  JournalItem back{'@', "SOAP01", -2, -Amount::fromCents(120), -Amount::fromCents(295),
                   -Amount::fromCents(295), -Amount::fromCents(590), 14, 0};
  JournalItem expense{'$', "CLEAN ", 0, Amount(), Amount(), Amount(), -Amount::fromCents(1250), 9, 7};
  JournalTotal total{Amount::fromCents(1595), Amount(), Amount::fromCents(500), Amount::fromCents(138),
                     Amount::fromCents(2095), Amount::fromCents(2500), Amount::fromCents(405)};
  const std::string journal = formatJournalStart({3, 2, 1995, 14, 5}) + "\r\n" + formatJournalItem(sale) +
                              "\r\n" + formatJournalItem(back) + "\r\n" + formatJournalItem(expense) +
                              "\r\n" + formatJournalTotal(total) + "\r\n";
  const std::vector<JournalRecord> records = readAll(journal);
  ASSERT_EQ(kinds(records), "SIIIT");

  EXPECT_EQ(records[0].startText, "  3 Feb 95          14:05");
  EXPECT_EQ(records[1].kindChar, 'A');
  EXPECT_EQ(records[1].code, "SOAP01");
  EXPECT_EQ(records[1].quantity, 3);
  EXPECT_EQ(records[1].wholesalePrice, Amount::fromCents(120));
  EXPECT_EQ(records[1].salePrice, Amount::fromCents(295));
  EXPECT_EQ(records[1].unitPrice, Amount::fromCents(266));
  EXPECT_EQ(records[1].lineTotal, Amount::fromCents(798));
  EXPECT_EQ(records[2].kindChar, '@');
  EXPECT_EQ(records[2].quantity, -2);
  EXPECT_EQ(records[2].lineTotal, -Amount::fromCents(590));
  EXPECT_EQ(records[3].code, "CLEAN ");
  EXPECT_EQ(records[3].lineTotal, -Amount::fromCents(1250));
  const JournalTotal& t = records[4].total;
  EXPECT_EQ(t.cash, Amount::fromCents(1595));
  EXPECT_EQ(t.credit, Amount::fromCents(500));
  EXPECT_EQ(t.tax, Amount::fromCents(138));
  EXPECT_EQ(t.total, Amount::fromCents(2095));
  EXPECT_EQ(t.received, Amount::fromCents(2500));
  EXPECT_EQ(t.change, Amount::fromCents(405));
}

TEST(JournalReaderTest, WalksLinesOfOtherKindsCharacterByCharacter) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* kinds;
  };
  const Case cases[] = {
      // A line starting with a space: every character up to the "A" is
      // passed over, and the "A" starts an item record in the middle.
      {"space line with a letter inside", " x A MILK1 1 0.60 0.99 0.99 0.99\r\n", "...I"},
      {"lower case and digits", "ab12\r\n", "......"},
      {"line ends alone", "\r\n\r\n", "...."},
      // A torn last line: the missing numbers read as 0 at the end.
      {"torn item", "A  MILK1        2", "I"},
      {"torn start", "* STA", "S"},
      {"nothing", "", ""},
      // Code 26 ends the journal; what follows it is never read.
      {"end-of-file mark", std::string("# Total* 1 2 3 4 5 6 7\r\n\x1A") + "A  MILK1 1 1 1 1 1\r\n", "T"},
  };
  for (const Case& c : cases) EXPECT_EQ(kinds(readAll(c.bytes)), c.kinds) << c.name;
}

TEST(JournalReaderTest, TornLastLineKeepsWhatItHas) {
  const std::vector<JournalRecord> records = readAll("A  MILK1        2      0.60");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, " MILK1");
  EXPECT_EQ(records[0].quantity, 2);
  EXPECT_EQ(records[0].wholesalePrice, Amount::fromCents(60));
  EXPECT_EQ(records[0].salePrice, Amount());
  EXPECT_EQ(records[0].lineTotal, Amount());
}

TEST(JournalReaderTest, WidenedPriceColumnStillReads) {
  JournalItem sale{'B', "TV    ", 1, Amount::fromCents(100000000), Amount::fromCents(999999999),
                   Amount::fromCents(999999999), Amount::fromCents(999999999), 10, 30};
  const std::vector<JournalRecord> records = readAll(formatJournalItem(sale) + "\r\n");
  ASSERT_EQ(kinds(records), "I");
  EXPECT_EQ(records[0].wholesalePrice, Amount::fromCents(100000000));
  EXPECT_EQ(records[0].lineTotal, Amount::fromCents(999999999));
}

TEST(JournalReaderTest, NumberThatIsNoNumberIsRuntimeError106WithItsLine) {
  const std::string journal = "* START   3 Feb 95          14:05\r\nA  MILK1      x1   0.60\r\n";
  DataReader reader(journal, kJournalFile);
  EXPECT_EQ(readJournalRecord(reader).kind, Kind::kStart);
  try {
    readJournalRecord(reader);
    FAIL() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), RuntimeError::kBadNumber);
    EXPECT_EQ(error.file(), kJournalFile);
    EXPECT_EQ(error.line(), 2);
  }
}

TEST(JournalReaderTest, QuantityBeyond16BitsIsKept) {
  const std::vector<JournalRecord> records = readAll("A  MILK1   5000000000 1 1 1 1\r\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].quantity, 5000000000);
}


// Every step of a reader over the bytes, as text: the kind, the figures,
// the position and line after it, or the error that ended the reading.
template <typename Record, typename Read>
std::string stepsOf(std::string_view bytes, Read read) {
  DataReader reader(bytes, kJournalFile);
  std::string steps;
  try {
    for (;;) {
      const Record r = read(reader);
      steps += std::to_string(int(r.kind)) + r.kindChar + " " + std::string(r.startText) + "|";
      for (Amount a : {r.wholesalePrice, r.salePrice, r.unitPrice, r.lineTotal, r.total.cash, r.total.cheque,
                       r.total.credit, r.total.tax, r.total.total, r.total.received, r.total.change})
        steps += std::to_string(a.micros()) + " ";
      steps += std::to_string(r.quantity) + " @" + std::to_string(reader.position()) + ":" +
               std::to_string(reader.line()) + "\n";
      if (r.kind == Kind::kEnd) return steps;
    }
  } catch (const RuntimeError& error) {
    return steps + "error " + std::to_string(error.code()) + " " + error.file() + " " + std::to_string(error.line());
  }
}

// The in-place reading must give what the record reading gives on any
// bytes: the usual lines, and every form that leaves its fast path.
TEST(JournalReaderTest, FiguresReadInPlaceMatchTheRecordReading) {
  const std::string_view cases[] = {
      "A SOAP01         3      1.20      2.95      2.66       7.98        9:07\r\n",
      "# Total*     15.95      0.00      5.00      1.38      20.95       25.00   4.05 \r\n",
      "$ CLEAN          0      0.00      0.00      0.00     -12.50        9:07\n",
      "@ SOAP01        -2     -1.20     -2.95     -2.95      -5.90\r\n",
      "A  MILK1  +4 1E2 .5 -0.5 5.\r\n",           // sign, exponent and bare points
      "A  MILK1  +-1 1 1 1 1\r\n",                 // not a number
      "A  MILK1  1 1 1 x1 1\r\n",                  // not a number after plain ones
      "A  MILK1  5000000000 1 1 1 1\r\n",
      "A  MILK1  1234567890123456789 1 1 1 1\r\n", // 19 digits
      "A  MILK1  99999999999999999999 1 1 1 1\r\n",
      "A  MILK1  1 0.1234565 1234567890123 0.0000005 -0.0000015\r\n",  // rounded decimals, 13 digits
      "A  MILK1  1 1 1 -. 1\r\n",
      "A  MILK1       !1 1 1 1 1\r\n",               // the lowest byte that is no blank
      "A  MILK1  1 99999999999999 1 1 1\r\n",       // past what an amount holds
      "A  MILK1  1 2\r\n3 4 5 rest\r\n# Total* 1\r\n2 3 4 5 6 7\r\n", // numbers go on below
      "A  MILK1  1 2",                              // the file ends inside the record
      "A\r\nB\nC",                                  // kind characters with no line
      "#\n1 2 3 4 5 6 7\n",
      "*\nA  MILK1  1 1 1 1 1\r\n* START   3 Feb 95          14:05\r\n",
      "xyA  MILK1  1 1 1 1 1\r\n\r\n",             // a record that starts inside a line
      "A  MILK1  1 1\r1 1 1\r\nB  MILK1  1 1 1 1 1\r\r\n",  // lone carriage returns
      "A  MILK1\t2\t\t0.60\x01\x1f 0.60 0.60   1.20\r\n",   // other blanks
      "A  MILK1\xa1  1 1 1 1 1\r\nA  MILK1          \xff" "1 1 1 1 1\r\n",  // bytes above 127
      "A12345678901 2 3 4 5\r\n",                  // the code column runs into the quantity
      "A  MILK1  1 1 1 1 1\x1a  B  MILK1  x\r\n",   // an end-of-file mark ends the journal
  };
  for (std::string_view bytes : cases) {
    SCOPED_TRACE(std::string(bytes));
    const std::string inPlace = stepsOf<JournalFigures>(bytes, readJournalFigures);
    EXPECT_EQ(inPlace, stepsOf<JournalRecord>(bytes, readJournalRecord));
  }
}

}  // namespace
}  // namespace zemlo
