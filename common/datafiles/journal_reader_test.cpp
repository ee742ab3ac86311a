#include "journal_reader.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zemlo
